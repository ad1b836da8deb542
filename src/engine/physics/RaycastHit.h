#pragma once
// One hit of a ray or sphere cast.
#include "core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point{0};     // world metres
  Vector3 normal{0};    // unit, the surface normal at the point
  float distance = 0;   // metres along the cast from its origin

  /// The Rigidbody carrying the hit collider; null when static.
  Rigidbody* rigidbody() const;
  /// The rigidbody's transform when there is one, else the collider's.
  Transform* transform() const;
};

}  // namespace engine
