/*
 * Turns a template and a muzzle pose into a moving bullet, marked with the kind that fired it so
 * that its later strike can be credited.
 */
#include "combat/BulletLauncher.h"

#include "combat/CustomBulletController.h"
#include "combat/EnemiesAttack.h"
#include "combat/FightTally.h"
#include "core/GameObject.h"
#include "physics/Rigidbody.h"
#include "scene/Prefab.h"

namespace combat {

engine::GameObject* LaunchBullet(const engine::Prefab& bullet, const engine::Transform& muzzle, float impulse,
                                 level::FightKind firedBy) {
  engine::World& world = muzzle.gameObject().world();
  if (!bullet || !EnemiesAttack(world)) return nullptr;
  engine::GameObject* copy = engine::Instantiate(bullet, muzzle.position(), muzzle.rotation());
  if (!copy) return nullptr;
  // Counted once the copy exists, so a shot refused by EnemiesAttack or a template that fails to
  // build adds nothing to the tally.
  TallyShot(world, firedBy);
  if (auto* controller = copy->GetComponent<CustomBulletController>()) controller->SetFiredBy(firedBy);
  if (auto* body = copy->GetComponent<engine::Rigidbody>())
    body->AddForce(muzzle.forward() * impulse, engine::ForceMode::Impulse);
  return copy;
}

}  // namespace combat
