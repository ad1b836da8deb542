#pragma once
// The walkable geometry of a World, as world-space triangles, for baking a navigation mesh.
#include <array>
#include <vector>

#include "core/Math.h"

namespace engine {

class World;

struct TriangleSoup {
  std::vector<Vector3> vertices;
  std::vector<std::array<int, 3>> triangles;  // indices into vertices, counter-clockwise seen from above
};

/// Triangles of every static (bodiless), solid (not trigger) collider marked walkable, on objects
/// active or not (levels that start switched off are baked too).
TriangleSoup CollectWalkableGeometry(World& world);

}  // namespace engine
