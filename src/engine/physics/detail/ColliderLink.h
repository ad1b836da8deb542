#pragma once
// What a PhysicsWorld keeps on each collider: the handle of the body holding its shape, and what it
// last gave Bullet, so field writes and re-parenting are noticed. Only the physics layer reads it.
#include <cstdint>

#include "core/Math.h"
#include "physics/ColliderShape.h"
#include "physics/detail/BodyHandle.h"

namespace engine {
class Transform;
}

namespace engine::detail {

struct ColliderLink {
  BodyHandle body;                         // the Bullet object holding this shape; none when not simulated
  ColliderShape built{};                   // the shape as last given to Bullet
  Vector3 builtScale{1};
  const Transform* builtParent = nullptr;  // compared only: re-parenting can change the body it belongs to
  uint32_t serial = 0;                     // first-enable order in its PhysicsWorld; 0 before
  uint32_t touches = 0;                    // touching pairs it is part of (see ContactTracker)
  bool builtTrigger = false;
  bool offline = false;                    // between OnDisable and the next OnEnable
  bool moved = false;                      // its transform was written while static: simulated as kinematic
};

}  // namespace engine::detail
