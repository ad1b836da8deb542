#pragma once
// A turret: turns toward the player and fires bursts of enemy bullets, on its own while the player is
// within 10 m or, centrally controlled, while the shared CanShootNow is up. Destroyed at 0 health or by
// its controller's death: the slow motion and a dead body, never counted.
#include "core/Component.h"
#include "core/GameObject.h"
#include "core/ObjectRef.h"
#include "routine/Routine.h"
#include "scene/Prefab.h"
#include "shooter/HitReceiver.h"

namespace combat {

class GunController : public engine::Component, public shooter::HitReceiver {
 public:
  /// Impulse given to each bullet along the muzzle point's forward axis, N·s.
  static constexpr float kBulletImpulse = 400;
  /// Metres: the reach of a turret under its own control (at exactly this distance it still fires).
  static constexpr float kOwnRange = 10;
  /// Seconds of game time the muzzle flash stays on after a burst starts.
  static constexpr double kMuzzleFlashSeconds = 1;

  /// Fire only while CenteralizedEnemyController's CanShootNow is up; when false, on its own within 10 m.
  bool isCentrallyControlled = true;
  /// Remaining health; destroyed when a hit takes it to 0 or below.
  float Health = 0;
  /// The bullet copied for each shot; its root carries a Rigidbody.
  engine::Prefab BulletTemplate;
  /// The muzzle flash, on for a second from the start of each burst.
  engine::ObjectRef<engine::GameObject> MuzzleOut;
  /// The muzzle point: bullets start at its pose and fly along its forward axis.
  engine::ObjectRef<engine::GameObject> BulletOutPosition;
  /// Bullets per burst. [Limit: >= 0]
  int Burst = 0;
  /// Seconds of game time between the bullets of a burst. [Limit: >= 0]
  float NextBulletWait = 0;
  /// Metres of vertical aim scatter around the player's position, drawn every frame.
  float RandomBullet = 1.5f;
  /// Copied at its pose where it is destroyed (optional).
  engine::Prefab Deadbody;

  /// "OnHit": takes the damage unless already dead.
  void OnHit(const shooter::HitRecord& hit) override;
  /// Kill effect, dead body, removal, bursts stopped; nothing when already dead (earlier this frame, listed twice).
  void Die();

  bool dead() const { return isDead; }
  /// Game time in seconds from which the next burst may start.
  double nextBurstTime() const { return bulletWait; }
  engine::GameObject* target() const { return Target.get(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Routine FireBurst();
  engine::Routine MuzzlesWait();

  engine::ObjectRef<engine::GameObject> Target;
  double bulletWait = 0;
  bool isDead = false;
  bool died_ = false;  // Die() has acted
};

}  // namespace combat
