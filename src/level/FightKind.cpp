/*
 * Turns a fight kind into the word that reports print for it.
 */
#include "level/FightKind.h"

namespace level {

const char* FightKindName(FightKind kind) {
  switch (kind) {
    case FightKind::Drone: return "drone";
    case FightKind::BigRobot: return "big robot";
    case FightKind::InvisibleGunner: return "invisible gunner";
    case FightKind::SuicideBomber: return "suicide bomber";
    case FightKind::Turret: return "turret";
    case FightKind::CentralController: return "central controller";
    case FightKind::Mine: return "mine";
    case FightKind::Laser: return "laser";
    case FightKind::Gas: return "gas";
  }
  // Reached only by a value outside the enumerators; without a default case, compilers can warn
  // about a kind left out above.
  return "?";
}

}  // namespace level
