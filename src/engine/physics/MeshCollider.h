#pragma once
// Static triangle geometry: a primitive by name ("Plane": 10 x 10 m facing +Y, "Cube": 1 m) or a list
// of vertices with triangle indices (three per triangle, front faces counter-clockwise by the
// right-hand rule, which navigation reads as "up" for floors). Only static or kinematic objects may
// carry one; the data is read when the collider is enabled.
#include <string>
#include <vector>

#include "physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
 public:
  std::string primitive;          // "Plane", "Cube", or empty for the lists below
  std::vector<Vector3> vertices;  // local metres
  std::vector<int> triangles;     // indices into vertices, three per triangle

  ColliderShape shape() const override;
  /// The triangles in local space (the primitive's or the lists'); false when there are none.
  bool LocalMesh(std::vector<Vector3>& outVertices, std::vector<int>& outTriangles) const;
  /// True for the primitive names this collider knows.
  static bool KnownPrimitive(const std::string& name);
};

}  // namespace engine
