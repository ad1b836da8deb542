#pragma once
// Triangles of the built-in shapes, sized as scene data expects them: a unit cube, a sphere of
// diameter 1, a capsule and a cylinder 2 high and 1 across (along y), a 10 by 10 plane facing up and a
// unit quad facing -z. Inline meshes get one flat normal per triangle.
#include <vector>

#include "core/Math.h"
#include "presentation/Mesh.h"

namespace app {

struct MeshVertex {
  engine::Vector3 position;
  engine::Vector3 normal;
  engine::Vector2 uv;
};

/// The triangles (three vertices each) of a mesh; empty for PrimitiveType::None.
std::vector<MeshVertex> MeshTriangles(const engine::Mesh& mesh);

}  // namespace app
