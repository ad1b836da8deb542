/*
 * Finds the body and transform behind a hit through its collider, giving null when there is no
 * collider at all.
 */
#include "physics/RaycastHit.h"

#include "core/GameObject.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"

namespace engine {

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

Transform* RaycastHit::transform() const {
  if (Rigidbody* rb = rigidbody()) return &rb->transform();
  return collider ? &collider->transform() : nullptr;
}

}  // namespace engine
