#pragma once
// What a PhysicsWorld keeps on each rigidbody: the handle of its Bullet body, its velocities while it
// has none, and the settings as last given to Bullet, so writes to the public fields are noticed.
// Only the physics layer reads it.
#include <cstdint>

#include "core/Math.h"
#include "physics/detail/BodyHandle.h"

namespace engine {
enum class CollisionDetectionMode : uint8_t;
}

namespace engine::detail {

struct RigidbodyLink {
  BodyHandle body;
  Vector3 velocity{0};  // kept while there is no Bullet body
  Vector3 angularVelocity{0};
  int sweptSlot = -1;     // its entry among the swept bodies; -1 when it is not one
  bool offline = false;  // between OnDisable and the next OnEnable
  float builtMass = -1, builtDrag = -1, builtAngularDrag = -1;
  bool builtGravity = true, builtKinematic = false, builtFreeze = false;
  CollisionDetectionMode builtMode{};
};

}  // namespace engine::detail
