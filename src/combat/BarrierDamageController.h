#pragma once
// A breakable barrier: shots that leave it between 85 % and 90 % of its health break off its first
// piece, between 60 % and 70 % the first two, and at 0 % or less all three; then its collider goes off
// and the whole barrier (its parent) is removed 3 s of game time later. Broken pieces are pushed up,
// fall and vanish 4 s later.
#include <vector>

#include "core/Component.h"
#include "core/GameObject.h"
#include "core/ObjectRef.h"
#include "routine/Routine.h"
#include "scene/Prefab.h"
#include "shooter/HitReceiver.h"

namespace combat {

class BarrierDamageController : public engine::Component, public shooter::HitReceiver {
 public:
  /// Impulse pushing a broken piece straight up, N·s.
  static constexpr float kBreakImpulse = 2000;
  /// Seconds of game time a broken piece stays before it is switched off.
  static constexpr double kPieceSeconds = 4;
  /// Seconds of game time from the barrier's destruction to its removal.
  static constexpr double kRemoveSeconds = 3;

  /// Full health, the reference for the break bands. [Limit: > 0]
  float Health = 200;
  /// Pieces 0, 1 and 2, each with a Rigidbody that is kinematic without gravity until it breaks off.
  std::vector<engine::ObjectRef<engine::GameObject>> ObjectsDestroy;
  /// Copied, unrotated, where a piece breaks off (optional).
  engine::Prefab BreakEffect;
  /// Children 0, 1 and 2 mark where the break effects of pieces 0, 1 and 2 appear.
  engine::ObjectRef<engine::GameObject> EffectInitializePoints;

  /// "OnHit": takes the damage and breaks the pieces its band asks for.
  void OnHit(const shooter::HitRecord& hit) override;

  /// Health left.
  float healthLeft() const { return currentHealth; }

 protected:
  void Start() override;

 private:
  engine::Routine WaitBreakEffect(engine::ObjectRef<engine::GameObject> Obj, int point);
  void Break(int piece);

  float currentHealth = 0;
};

}  // namespace combat
