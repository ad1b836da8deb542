#pragma once
// A flying gun robot: patrols its waypoints until the scene-wide detection flag is up, then heads for
// the player, stops within PlayerAttackDistance and fires single bullets at random intervals. A hit
// raises the flag for every drone; at 0 health it reports its death and leaves a dead body.
#include "core/Component.h"
#include "core/GameObject.h"
#include "core/ObjectRef.h"
#include "routine/Routine.h"
#include "scene/Prefab.h"
#include "shooter/HitReceiver.h"

namespace engine {
class NavMeshAgent;
}

namespace combat {

class DroneAI : public engine::Component, public shooter::HitReceiver {
 public:
  /// Impulse given to each bullet along the muzzle's forward axis, N·s.
  static constexpr float kBulletImpulse = 600;
  /// Seconds of game time the muzzle flash stays on after a shot.
  static constexpr double kMuzzleFlashSeconds = 1;

  /// Remaining health; the drone dies when a hit takes it to 0 or below.
  float Health = 0;
  /// Metres from the current waypoint at which it counts as reached. [Limit: >= 0]
  float NextWaypointDistance = 5;
  /// The patrol points are this object's children, in order. [Limit: at least one child]
  engine::ObjectRef<engine::GameObject> Waypoints;
  /// The part of the model turned toward the player.
  engine::ObjectRef<engine::GameObject> Guns;
  /// The muzzle point: bullets start at its pose and fly along its forward axis.
  engine::ObjectRef<engine::GameObject> BulletInitailizePoints;
  /// The muzzle flash, on for a second after each shot.
  engine::ObjectRef<engine::GameObject> GunMuzzles;
  /// The bullet copied for each shot; its root carries a Rigidbody.
  engine::Prefab BulletTemplate;
  /// Metres: closer than this to the player the drone stops moving. [Limit: >= 0]
  float PlayerAttackDistance = 0;
  /// Copied at the drone's pose where it dies (optional).
  engine::Prefab Deadbody;
  /// Seconds: the shot interval is random from BulletWait to 2 × BulletWait. [Limit: > 0]
  float BulletWait = 2;

  /// "OnHit": alerts every drone, then takes the damage unless already dead.
  void OnHit(const shooter::HitRecord& hit) override;

  /// The shot check: fires and draws the next shot time once the game time reaches ShootWait.
  void WaitAndShoot();
  /// Shows the muzzle flash for a second and sends one bullet from the muzzle point.
  void Fire();
  /// Reports the death (count, then the kill effect), leaves the dead body and removes the drone.
  void Die();

  /// Distance in metres to the player in the last frame step.
  float distanceToPlayer() const { return playerDistance; }
  /// Game time in seconds from which the next shot may be fired.
  double nextShotTime() const { return ShootWait; }
  /// Index of the waypoint the drone is heading for.
  int waypointIndex() const { return currentWP; }
  bool dead() const { return isDead; }
  /// The player character the drone fights; null once it is gone.
  engine::GameObject* target() const { return Target.get(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Routine MuzzlesWait();
  /// now + random(BulletWait, 2 × BulletWait), in game seconds.
  double DrawShootWait() const;

  engine::ObjectRef<engine::GameObject> Target;
  engine::ObjectRef<engine::NavMeshAgent> thisAgent;
  float playerDistance = 0;
  double ShootWait = 0;
  int currentWP = 0;
  bool isDead = false;
};

}  // namespace combat
