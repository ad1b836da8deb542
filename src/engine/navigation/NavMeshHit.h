#pragma once
// The answer of a point query on a navigation mesh (nearest point, ray along the surface).
#include <limits>

#include "core/Math.h"

namespace engine {

struct NavMeshHit {
  /// True when the query found a point (SamplePosition) or struck a mesh border (Raycast).
  bool hit = false;
  /// World-space point on the mesh: the nearest one, or where the ray stopped.
  Vector3 position{0};
  /// Horizontal normal of the border struck by a ray; zero otherwise.
  Vector3 normal{0};
  /// Metres from the query point to position.
  float distance = std::numeric_limits<float>::infinity();
};

}  // namespace engine
