#pragma once
// A collider's shape in its object's local space, before the transform's scale.
#include <cstdint>

#include "core/Math.h"

namespace engine {

struct ColliderShape {
  enum class Kind : uint8_t { Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::Box;
  Vector3 center{0};
  Vector3 extent{0};  // box: size; sphere: radius in x; capsule: radius, height in x, y; mesh: vertex, index counts
  int direction = 1;  // capsule axis: 0 X, 1 Y, 2 Z
  bool operator==(const ColliderShape&) const = default;
};

}  // namespace engine
