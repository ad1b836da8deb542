#include "physics/MeshCollider.h"

#include "physics/detail/Primitives.h"

namespace engine {

ColliderShape MeshCollider::shape() const {
  // The counts stand in for the data: a resized mesh is rebuilt, an edited one needs a re-enable.
  return {ColliderShape::Kind::Mesh, Vector3(0), Vector3(float(vertices.size()), float(triangles.size()), float(primitive.size())), 1};
}

bool MeshCollider::KnownPrimitive(const std::string& name) { return name == "Plane" || name == "Cube"; }

bool MeshCollider::LocalMesh(std::vector<Vector3>& outVertices, std::vector<int>& outTriangles) const {
  outVertices.clear();
  outTriangles.clear();
  if (primitive == "Plane")
    detail::AppendPlane(outVertices, outTriangles);
  else if (primitive == "Cube")
    detail::AppendBox(Vector3(0), Vector3(1), outVertices, outTriangles);
  else if (primitive.empty()) {
    outVertices = vertices;
    outTriangles = triangles;
  }
  return !outVertices.empty() && outTriangles.size() >= 3;
}

}  // namespace engine
