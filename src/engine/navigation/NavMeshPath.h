#pragma once
// A path over a navigation mesh as the corner points an agent walks through.
#include <vector>

#include "core/Math.h"

namespace engine {

enum class NavMeshPathStatus {
  Complete,  // reaches the goal (or the mesh point nearest to it)
  Partial,   // the goal cannot be reached; ends at the reachable point nearest to it
  Invalid,   // no path: the start is off the mesh, or there is no mesh
};

struct NavMeshPath {
  /// World-space corners from the start to the end point, both included; empty when invalid.
  std::vector<Vector3> corners;
  NavMeshPathStatus status = NavMeshPathStatus::Invalid;
  /// Metres along the corners.
  float Length() const {
    float sum = 0;
    for (size_t i = 1; i < corners.size(); ++i) sum += math::Distance(corners[i - 1], corners[i]);
    return sum;
  }
};

}  // namespace engine
