#include "combat/RobotDeadbodyBlast.h"

#include "core/GameObject.h"
#include "core/World.h"
#include "physics/Rigidbody.h"

namespace combat {

void RobotDeadbodyBlast::OnEnable() {
  // Children come to life after their parent's OnEnable; bring them up first so their bodies exist and
  // take the push.
  world().SyncTree(gameObject());
  thisRigidbodies.clear();
  const engine::Vector3 centre = transform().position() + transform().up();
  for (engine::Rigidbody* body : gameObject().GetComponentsInChildren<engine::Rigidbody>()) {
    thisRigidbodies.emplace_back(body);
    body->AddExplosionForce(kForce, centre, kRadius, kUpwards, engine::ForceMode::Impulse);
  }
}

}  // namespace combat
