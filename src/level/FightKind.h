#pragma once
// Who a level's fight is with, as the fight statistics and their reports sort it: the enemy kinds, then
// the hazards.
#include <array>

namespace level {

enum class FightKind { Drone, BigRobot, InvisibleGunner, SuicideBomber, Turret, CentralController, Mine, Laser, Gas };

/// Every kind, in the order reports list them.
inline constexpr std::array<FightKind, 9> kFightKinds = {
    FightKind::Drone,  FightKind::BigRobot, FightKind::InvisibleGunner, FightKind::SuicideBomber, FightKind::Turret,
    FightKind::CentralController, FightKind::Mine, FightKind::Laser, FightKind::Gas};

/// The name reports give a kind: "drone", "big robot", "invisible gunner", "suicide bomber", "turret",
/// "central controller", "mine", "laser", "gas".
const char* FightKindName(FightKind kind);

}  // namespace level
