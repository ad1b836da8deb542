/*
 * Describes the box by its local centre and size, unscaled.
 */
#include "physics/BoxCollider.h"

namespace engine {

ColliderShape BoxCollider::shape() const { return {ColliderShape::Kind::Box, center, size, 1}; }

}  // namespace engine
