#include "combat/BulletLauncher.h"

#include "combat/EnemiesAttack.h"
#include "core/GameObject.h"
#include "physics/Rigidbody.h"
#include "scene/Prefab.h"

namespace combat {

engine::GameObject* LaunchBullet(const engine::Prefab& bullet, const engine::Transform& muzzle, float impulse) {
  if (!bullet || !EnemiesAttack(muzzle.gameObject().world())) return nullptr;
  engine::GameObject* copy = engine::Instantiate(bullet, muzzle.position(), muzzle.rotation());
  if (!copy) return nullptr;
  if (auto* body = copy->GetComponent<engine::Rigidbody>())
    body->AddForce(muzzle.forward() * impulse, engine::ForceMode::Impulse);
  return copy;
}

}  // namespace combat
