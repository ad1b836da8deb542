#pragma once
// A stationary gunner that, once the player has come within range, keeps vanishing and reappearing at
// another of its points, and fires bursts at the player while it can be seen. At 0 health it reports a
// counted death, then the slow motion, and leaves a dead body.
#include "core/Component.h"
#include "core/GameObject.h"
#include "core/ObjectRef.h"
#include "routine/Routine.h"
#include "scene/Prefab.h"
#include "shooter/HitReceiver.h"

namespace combat {

class InvisibleEnemyAI : public engine::Component, public shooter::HitReceiver {
 public:
  /// Impulse given to each bullet along the muzzle point's forward axis, N·s.
  static constexpr float kBulletImpulse = 400;
  /// Seconds of game time each of the vanishing and appearing animations lasts.
  static constexpr double kFadeSeconds = 0.75;
  /// Seconds of game time the muzzle flash stays on after a burst starts.
  static constexpr double kMuzzleFlashSeconds = 1;
  /// The animator parameter of VisibleAnimatorObj: true plays the vanishing, false the appearing.
  static constexpr const char* kDisapper = "Disapper";

  /// The points it may reappear at are this object's children. [Limit: at least one child]
  engine::ObjectRef<engine::GameObject> EnemyVisiblePoints;
  /// The bullet copied for each shot; its root carries a Rigidbody.
  engine::Prefab BulletTemplate;
  /// The muzzle flash, on for a second from the start of each burst.
  engine::ObjectRef<engine::GameObject> MuzzleOut;
  /// Plays the vanishing and appearing; its Animator has the boolean "Disapper". Off while plainly visible.
  engine::ObjectRef<engine::GameObject> VisibleAnimatorObj;
  /// The normal body, on while plainly visible.
  engine::ObjectRef<engine::GameObject> MainOBJ;
  /// The muzzle point: bullets start at its pose and fly along its forward axis.
  engine::ObjectRef<engine::GameObject> BulletOutPosition;
  /// Bullets per burst. [Limit: >= 0]
  int Burst = 0;
  /// Metres: the player must be closer than this to trigger the enemy and to be shot at.
  float PlayerDetectionRange = 5;
  /// Remaining health; it dies when a hit takes it to 0 or below.
  float Health = 0;
  /// Seconds of game time between the bullets of a burst. [Limit: >= 0]
  float NextBulletWait = 0;
  /// Copied at its pose where it dies (optional).
  engine::Prefab Deadbody;

  /// "OnHit": takes the damage unless already dead.
  void OnHit(const shooter::HitRecord& hit) override;
  /// Counted death with the kill effect, dead body, removal; its routines stop at once; once only.
  void Die();

  /// Distance in metres to the player in the last frame step.
  float distanceToPlayer() const { return distance; }
  /// Game time in seconds from which the next burst may start.
  double nextBurstTime() const { return bulletWait; }
  bool dead() const { return isDead; }
  /// True while hidden (from its move to a new point to the end of its appearing).
  bool invisible() const { return Invisible; }
  /// True once the vanishing cycle has begun.
  bool triggered() const { return isTriggered; }
  engine::GameObject* target() const { return Target.get(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Routine InvisibleWait();
  engine::Routine VisibleWait();
  engine::Routine FireBurst();
  engine::Routine MuzzlesWait();
  void LookAtPlayer(engine::Transform& what) const;
  void SetDisapper(bool on) const;

  engine::ObjectRef<engine::GameObject> Target;
  double bulletWait = 0;
  float distance = 0;
  bool isDead = false;
  bool Invisible = false;
  bool isTriggered = false;
  bool died_ = false;  // Die() has run: it reports once
};

}  // namespace combat
