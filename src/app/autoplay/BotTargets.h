#pragma once
// What the autoplay bot may shoot at, found by the enemies' behaviours rather than by tag: drones, big
// robots, kit characters fighting for the other side (tagged "Enemy"), the gun parts of big robots still
// standing, invisible gunners, suicide bombers, mines, turrets and central controllers. Each target is
// the object a shot must strike and the point the bot aims at. Bombers come first (they must fall before
// they reach the player) and mines last (only worth a shot when nothing else is in sight).
#include <vector>

#include "core/Component.h"
#include "core/GameObject.h"
#include "core/Math.h"
#include "core/ObjectRef.h"

namespace engine {
class World;
}

namespace app {

struct BotTarget {
  enum class Kind { Drone, BigRobot, Character, GunPart, Gunner, Bomber, Mine, Turret, Controller };
  Kind kind = Kind::Drone;
  /// The object whose collider a shot must strike (a gun part's own object for gun parts).
  engine::ObjectRef<engine::GameObject> object;
  /// For a gun part, the big robot's object; null otherwise.
  engine::ObjectRef<engine::GameObject> robot;
  /// The behaviour that makes it an enemy (DroneAI, BigRobotAI, CharacterMotor, CustomDamageController).
  engine::ObjectRef<engine::Component> behaviour;
  /// World point aimed at: the centre of the object's first solid collider (its position without one).
  engine::Vector3 aimPoint{0};
  /// Metres from the player's position to aimPoint.
  float distance = 0;
  /// The order the bot takes targets in: distance, less for bombers, more for mines (metres).
  float rank = 0;
  /// True when a ray from the eye to aimPoint strikes an enemy (this one or one in front of it) before
  /// anything else.
  bool inSight = false;
};

/// Name of a target kind for printed lines ("drone", "big robot", "character", "gun part", "invisible
/// gunner", "suicide bomber", "mine", "turret", "central controller").
const char* KindName(BotTarget::Kind kind);

/// Metres taken off a bomber's distance, and added to a mine's, when targets are ranked.
inline constexpr float kBomberFirst = 15;
inline constexpr float kMineLast = 1000;

/// Live enemies active under within (every root of the World when null), lowest rank first; player is never one.
std::vector<BotTarget> FindTargets(engine::World& world, const engine::GameObject& player, const engine::GameObject* within);

/// True while the target can still be shot to some purpose: its behaviour is there, active and not dead
/// (and, for a gun part, its robot is alive and the part still tagged "Enemy").
bool Alive(const BotTarget& target);

/// Drops the targets no longer alive, and works their aim points, distances and ranks out afresh from
/// the player's position, lowest rank first. Cheaper than FindTargets; it finds no new enemies.
void Refresh(std::vector<BotTarget>& targets, const engine::GameObject& player);

/// Sets inSight on each target by a ray from eye (metres, world space) that passes through the player's
/// own colliders and trigger volumes.
void MarkSight(std::vector<BotTarget>& targets, engine::World& world, engine::Vector3 eye, const engine::GameObject& player);

/// The lowest-ranked target in sight; a gun part only while its robot's body is out of sight. Null when none.
const BotTarget* NearestInSight(const std::vector<BotTarget>& targets);

/// The same pick as MarkSight then NearestInSight, casting rays only until the answer is known (targets
/// lowest rank first, as FindTargets and Refresh leave them); inSight is set on the targets tried.
const BotTarget* PickInSight(std::vector<BotTarget>& targets, engine::World& world, engine::Vector3 eye,
                             const engine::GameObject& player);

/// The target a struck object belongs to (itself or the nearest parent that is one); null when none, and
/// null for a struck gun part that is no longer a target (a shot there changes nothing).
const BotTarget* TargetOwning(const std::vector<BotTarget>& targets, const engine::GameObject& struck);

/// True for the kinds the bot walks up to when no checkpoint is on (mines are walked round, not to).
bool WorthApproaching(const BotTarget& target);

}  // namespace app
