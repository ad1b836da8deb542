/*
 * Packs radius into x and height into y of one vector.
 */
#include "physics/CapsuleCollider.h"

namespace engine {

ColliderShape CapsuleCollider::shape() const {
  return {ColliderShape::Kind::Capsule, center, Vector3(radius, height, 0), direction};
}

}  // namespace engine
