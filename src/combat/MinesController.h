#pragma once
// A mine: blows up when the player touches its trigger volume, hurting only the player's colliders
// within 3 m; shot to 0 health it vanishes without a blast. Never counted, no slow motion. Once it has
// blown up or been shot apart it ignores further touches and hits (it stays until the frame ends).
#include "core/Component.h"
#include "core/Math.h"
#include "scene/Prefab.h"
#include "shooter/HitReceiver.h"

namespace combat {

class MinesController : public engine::Component, public shooter::HitReceiver {
 public:
  /// Metres: the blast's reach.
  static constexpr float kBlastRadius = 3;
  /// The camera shake per reached collider of the player: intensity and seconds.
  static constexpr float kShakeIntensity = 0.5f;
  static constexpr float kShakeSeconds = 1;

  /// Remaining health; shot to 0 or below it is destroyed without exploding.
  float Health = 0;
  /// Damage the blast deals to each of the player's colliders it reaches; 0 or less hurts nobody.
  float Damage = 0;
  /// Copied where it blows up (1 m higher) or is shot apart (optional).
  engine::Prefab DestroyEffect;

  void OnTriggerEnter(engine::Collider& other) override;
  /// "OnHit": takes the damage; at 0 or below it is shot apart.
  void OnHit(const shooter::HitRecord& hit) override;
  /// Blows up at once: effect, the log line "Tha", a hit to every player collider within reach, removal.
  void SuicideBlast();
  /// Sends the mine's hit to target when it is tagged "Player", and shakes its camera; true when it sent one.
  bool Apply(engine::GameObject* target, engine::Vector3 position);
  /// Shot apart: the effect and removal, no damage.
  void Die();

  /// True once it has blown up or been shot apart.
  bool spent() const { return spent_; }

 private:
  bool spent_ = false;
};

}  // namespace combat
