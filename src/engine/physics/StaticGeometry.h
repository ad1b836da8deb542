#pragma once
// The walkable geometry of a World, as world-space triangles, for baking a navigation mesh.
#include <array>
#include <vector>

#include "core/Math.h"

namespace engine {

class World;
class GameObject;

struct TriangleSoup {
  std::vector<Vector3> vertices;
  std::vector<std::array<int, 3>> triangles;  // indices into vertices, counter-clockwise seen from above
};

/// Triangles of every static (bodiless), solid (not trigger) collider marked walkable, on objects
/// active or not (levels that start switched off are baked too).
TriangleSoup CollectWalkableGeometry(World& world);
/// The same of these root objects and their children, in that order (a scene's objects as built, before
/// they are live in a World).
TriangleSoup CollectWalkableGeometryIn(const std::vector<GameObject*>& roots);

}  // namespace engine
