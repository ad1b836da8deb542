/*
 * Describes the sphere in unscaled local values, radius in extent.x.
 */
#include "physics/SphereCollider.h"

namespace engine {

ColliderShape SphereCollider::shape() const { return {ColliderShape::Kind::Sphere, center, Vector3(radius, 0, 0), 1}; }

}  // namespace engine
