#pragma once
// A big walking gun robot: patrols its waypoints; when the player comes within PlayerDetectDistance it
// stands still for a five-second stand-off and fires one volley from all its barrels; once hit it chases
// a player beyond that distance. Two destroyed gun parts disarm it (no more stand-offs). At 0 health it
// reports its death and leaves a dead body.
#include <vector>

#include "core/Component.h"
#include "core/GameObject.h"
#include "core/ObjectRef.h"
#include "routine/Routine.h"
#include "scene/Prefab.h"
#include "shooter/HitReceiver.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

namespace combat {

class BigRobotAI : public engine::Component, public shooter::HitReceiver {
 public:
  /// Impulse given to each bullet along its muzzle point's forward axis, N·s.
  static constexpr float kBulletImpulse = 400;
  /// Metres from the current waypoint at which it counts as reached.
  static constexpr float kWaypointReach = 1.0f;
  /// Seconds of game time a stand-off lasts.
  static constexpr double kStandOffSeconds = 5;
  /// Seconds of game time into a stand-off after which its one volley is fired.
  static constexpr double kVolleyAfterSeconds = 2.5;
  /// Seconds of game time the muzzle flashes stay on after a volley.
  static constexpr double kMuzzleFlashSeconds = 1;
  /// Destroyed gun parts that disarm the robot.
  static constexpr int kDisarmingParts = 2;

  /// Remaining health; the robot dies when a hit takes it to 0 or below.
  float Health = 0;
  /// The patrol points are this object's children, in order. [Limit: at least one child]
  engine::ObjectRef<engine::GameObject> Waypoints;
  /// The gun parts; the first two are aimed at the player during a stand-off. [Limit: at least two]
  std::vector<engine::ObjectRef<engine::GameObject>> Guns;
  /// Muzzle points: each volley fires one bullet from every entry, in order.
  std::vector<engine::ObjectRef<engine::GameObject>> BulletInitailizePoints;
  /// Muzzle flashes, all shown together for a second after each volley.
  std::vector<engine::ObjectRef<engine::GameObject>> GunMuzzles;
  /// The bullet copied for each barrel; its root carries a Rigidbody.
  engine::Prefab BulletTemplate;
  /// Copied at the robot's pose where it dies (optional).
  engine::Prefab Deadbody;
  /// Metres: the robot's own alert radius. [Limit: >= 0]
  float PlayerDetectDistance = 0;
  /// While false the robot does nothing at all each frame.
  bool canShoot = true;
  /// Destroyed gun parts, raised by each CustomDamageController whose ParentRobot is this robot.
  int GunsDestroyedCount = 0;

  /// "OnHit": the robot will chase from now on, then takes the damage unless already dead.
  void OnHit(const shooter::HitRecord& hit) override;
  /// Shows every muzzle flash for a second and sends one bullet from each muzzle point, in order.
  void Fire();
  /// Reports the death (count only), leaves the dead body and removes the robot.
  void Dead();

  /// Distance in metres to the player in the last frame step that measured it.
  float distanceToPlayer() const { return playerDistance; }
  /// Index of the waypoint the robot is heading for.
  int waypointIndex() const { return currentWP; }
  /// True while a stand-off runs.
  bool standingOff() const { return isStop; }
  /// True once the robot has been hit (it chases a distant player from then on).
  bool attacking() const { return Attack; }
  bool dead() const { return isDead; }
  /// The player character the robot fights; null once it is gone.
  engine::GameObject* target() const { return Target.get(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Routine WaitAndShoot();
  engine::Routine MuzzlesWait();
  void ShowMuzzles(bool on);

  engine::ObjectRef<engine::GameObject> Target;
  engine::ObjectRef<engine::NavMeshAgent> thisAgent;
  engine::ObjectRef<engine::Animator> thisAnimator;
  float playerDistance = 0;
  int currentWP = 0;
  bool isStop = false;
  bool isDead = false;
  bool Attack = false;
};

}  // namespace combat
