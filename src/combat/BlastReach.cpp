/*
 * Gathers the objects a blast touches and checks each one again before it is hurt. BlastReach
 * returns references rather than pointers, so a target destroyed by an earlier hit can be noticed
 * when StillStanding looks it up.
 */
#include "combat/BlastReach.h"

#include "physics/Collider.h"
#include "physics/Physics.h"
#include "shooter/CharacterMotor.h"
#include "shooter/ThirdPersonCamera.h"

namespace combat {

std::vector<engine::ObjectRef<engine::GameObject>> BlastReach(engine::Vector3 centre, float radiusMetres) {
  std::vector<engine::ObjectRef<engine::GameObject>> out;
  // An object with several colliders in the sphere appears once for each.
  for (engine::Collider* c : engine::Physics::OverlapSphere(centre, radiusMetres))
    if (c) out.emplace_back(&c->gameObject());
  return out;
}

engine::GameObject* StillStanding(const engine::ObjectRef<engine::GameObject>& target) {
  engine::GameObject* go = target.get();
  if (!go || !go->activeInHierarchy()) return nullptr;
  // Walks from the object up to its root, since removing a parent takes its children along.
  for (const engine::Transform* at = &go->transform(); at; at = at->parent())
    if (at->gameObject().destroyRequested()) return nullptr;
  return go;
}

void ShakeFor(engine::GameObject* target, float intensity, float seconds) {
  if (!target) return;
  if (auto* motor = target->GetComponent<shooter::CharacterMotor>()) shooter::ThirdPersonCamera::Shake(motor, intensity, seconds);
}

}  // namespace combat
