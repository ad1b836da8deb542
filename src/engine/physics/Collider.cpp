/*
 * Tells the PhysicsWorld when a collider is enabled or disabled, and finds the Rigidbody that
 * carries a collider.
 */
#include "physics/Collider.h"

#include "core/GameObject.h"
#include "core/World.h"
#include "physics/CharacterController.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "physics/detail/PhysicsObject.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const {
  if (link_.body)
    if (auto* physics = world().FindSystem<PhysicsWorld>())
      if (const detail::PhysicsObject* o = physics->Find(link_.body)) return o->rigidbody;
  if (dynamic_cast<const CharacterController*>(this)) return nullptr;
  // The walk starts at the collider's own object, so a Rigidbody beside it wins over one on a
  // parent.
  for (const Transform* t = &transform(); t; t = t->parent())
    if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>()) return rb;
  return nullptr;
}

void Collider::OnEnable() { PhysicsWorld::Of(world()).ColliderEnabled(*this); }

void Collider::OnDisable() {
  if (auto* physics = world().FindSystem<PhysicsWorld>())
    physics->ColliderDisabled(*this);
  else
    link_.offline = true;
}

}  // namespace engine
