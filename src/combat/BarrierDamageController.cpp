/*
 * Counts a barrier's health down hit by hit and breaks off pieces according to the share left.
 * OnHit picks the band, Break starts one WaitBreakEffect coroutine per piece, and that coroutine
 * throws the piece, waits and switches it off.
 */
#include "combat/BarrierDamageController.h"

#include "core/World.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"

namespace combat {

void BarrierDamageController::Start() { currentHealth = Health; }

void BarrierDamageController::Break(int piece) {
  if (piece < int(ObjectsDestroy.size())) StartCoroutine(WaitBreakEffect(ObjectsDestroy[size_t(piece)], piece));
}

void BarrierDamageController::OnHit(const shooter::HitRecord& hit) {
  currentHealth -= hit.damage;
  // With Health at 200, a hit of 25 leaves 87.5 % and breaks piece 0; a further 45 leaves 65 % and
  // asks for pieces 0 and 1.
  const float p = currentHealth / Health * 100;
  // One band per hit, as the chain reads: a hit that carries the health across a band breaks nothing.
  if (p > 85 && p < 90) {
    Break(0);
  } else if (p > 60 && p < 70) {
    Break(0);
    Break(1);
  } else if (p <= 0) {
    Break(0);
    Break(1);
    Break(2);
    if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(false);
    if (engine::Transform* parent = transform().parent()) world().Destroy(&parent->gameObject(), kRemoveSeconds);
  }
}

engine::Routine BarrierDamageController::WaitBreakEffect(engine::ObjectRef<engine::GameObject> Obj, int point) {
  engine::GameObject* piece = Obj.get();
  // The bands share pieces, so one that is asked for again after being switched off is skipped
  // here.
  if (!piece || !piece->activeInHierarchy()) co_return;
  if (BreakEffect)
    if (engine::GameObject* points = EffectInitializePoints.get())
      if (engine::Transform* at = points->transform().GetChild(point))
        engine::Instantiate(BreakEffect, at->position(), engine::math::Identity());
  if (auto* body = piece->GetComponent<engine::Rigidbody>()) {
    body->useGravity = true;
    body->isKinematic = false;
    body->AddForce(engine::math::kUp * kBreakImpulse, engine::ForceMode::Impulse);
  }
  co_await engine::WaitSeconds(kPieceSeconds);
  // Looked up again because the piece may have been destroyed during the wait.
  if (engine::GameObject* gone = Obj.get()) gone->SetActive(false);
}

}  // namespace combat
