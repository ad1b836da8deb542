/*
 * Turns a mesh into a flat list of vertices, three per triangle, each with its own position,
 * normal and uv and no index list. MeshTriangles picks the shape and calls helpers that append to
 * one shared vector, so a capsule or a cylinder is several helper calls in a row. Round sides take
 * their normals from the true curve rather than from the flat facets, so neighbouring facets agree
 * along shared edges. Inline data goes through Custom, which works out its own normals.
 */
#include "app/window/PrimitiveMeshes.h"

#include <cmath>
#include <numbers>

namespace app {

using engine::PrimitiveType;
using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

// The corners must go round the edge in order, since both triangles share the diagonal from a to
// c.
void Quad(std::vector<MeshVertex>& out, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
  MeshVertex va{a, n, {0, 0}}, vb{b, n, {1, 0}}, vc{c, n, {1, 1}}, vd{d, n, {0, 1}};
  out.insert(out.end(), {va, vb, vc, va, vc, vd});
}

void Cube(std::vector<MeshVertex>& out) {
  const float h = 0.5f;
  for (int axis = 0; axis < 3; ++axis)
    for (float s : {-1.0f, 1.0f}) {
      Vector3 n(0);
      n[axis] = s;
      Vector3 u(0), v(0);
      // The two other axes span the face: for axis 2 (z), u lies along x and v along y, half a
      // side each. Both signs of s use the same corner order, so the normal, not the winding,
      // tells which side is outside.
      u[(axis + 1) % 3] = h;
      v[(axis + 2) % 3] = h;
      Vector3 c = n * h;
      Quad(out, c - u - v, c + u - v, c + u + v, c - u + v, n);
    }
}

// A sphere's band of rings from latitude a0 to a1 (radians from the south pole), moved by offset on y.
void SphereBand(std::vector<MeshVertex>& out, float radius, float a0, float a1, float yOffset, int rings, int segments) {
  auto at = [&](float lat, float lon) {
    // A lat of 0 gives y = -1, pi / 2 the equator and pi the top; n has length 1, so it serves as
    // direction and normal.
    Vector3 n{std::sin(lat) * std::cos(lon), -std::cos(lat), std::sin(lat) * std::sin(lon)};
    return MeshVertex{n * radius + Vector3(0, yOffset, 0), n, {lon / (2 * kPi), lat / kPi}};
  };
  for (int r = 0; r < rings; ++r) {
    float l0 = a0 + (a1 - a0) * float(r) / float(rings), l1 = a0 + (a1 - a0) * float(r + 1) / float(rings);
    for (int s = 0; s < segments; ++s) {
      // The last segment ends at a full turn, not back at 0, so its u runs up to 1 instead of
      // jumping back across the texture.
      float o0 = 2 * kPi * float(s) / float(segments), o1 = 2 * kPi * float(s + 1) / float(segments);
      MeshVertex p00 = at(l0, o0), p01 = at(l0, o1), p10 = at(l1, o0), p11 = at(l1, o1);
      out.insert(out.end(), {p00, p10, p11, p00, p11, p01});
    }
  }
}

void Tube(std::vector<MeshVertex>& out, float radius, float y0, float y1, int segments) {
  for (int s = 0; s < segments; ++s) {
    float o0 = 2 * kPi * float(s) / float(segments), o1 = 2 * kPi * float(s + 1) / float(segments);
    Vector3 n0{std::cos(o0), 0, std::sin(o0)}, n1{std::cos(o1), 0, std::sin(o1)};
    MeshVertex a{n0 * radius + Vector3(0, y0, 0), n0, {float(s) / float(segments), 0}};
    MeshVertex b{n1 * radius + Vector3(0, y0, 0), n1, {float(s + 1) / float(segments), 0}};
    MeshVertex c{n1 * radius + Vector3(0, y1, 0), n1, {float(s + 1) / float(segments), 1}};
    MeshVertex d{n0 * radius + Vector3(0, y1, 0), n0, {float(s) / float(segments), 1}};
    out.insert(out.end(), {a, b, c, a, c, d});
  }
}

void Cap(std::vector<MeshVertex>& out, float radius, float y, float facing, int segments) {
  Vector3 n{0, facing, 0};
  MeshVertex centre{{0, y, 0}, n, {0.5f, 0.5f}};
  for (int s = 0; s < segments; ++s) {
    float o0 = 2 * kPi * float(s) / float(segments), o1 = 2 * kPi * float(s + 1) / float(segments);
    MeshVertex a{{std::cos(o0) * radius, y, std::sin(o0) * radius}, n, {0.5f + std::cos(o0) * 0.5f, 0.5f + std::sin(o0) * 0.5f}};
    MeshVertex b{{std::cos(o1) * radius, y, std::sin(o1) * radius}, n, {0.5f + std::cos(o1) * 0.5f, 0.5f + std::sin(o1) * 0.5f}};
    out.insert(out.end(), {centre, a, b});
  }
}

void Custom(std::vector<MeshVertex>& out, const engine::Mesh& mesh) {
  Vector3 centroid(0);
  for (const Vector3& v : mesh.vertices) centroid += v;
  if (!mesh.vertices.empty()) centroid /= float(mesh.vertices.size());
  // A trailing group of fewer than three indices is dropped. Each index must lie within
  // mesh.vertices, as it is used directly.
  for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
    Vector3 a = mesh.vertices[size_t(mesh.triangles[i])], b = mesh.vertices[size_t(mesh.triangles[i + 1])],
            c = mesh.vertices[size_t(mesh.triangles[i + 2])];
    Vector3 n = glm::cross(b - a, c - a);
    float len = glm::length(n);
    // A triangle with almost no area has no usable direction; the fallback avoids a division by
    // zero.
    n = len > 1e-9f ? n / len : Vector3(0, 1, 0);
    // Outward from the mesh's middle, whichever way the data winds its triangles.
    if (glm::dot(n, (a + b + c) / 3.0f - centroid) < 0) n = -n;
    out.insert(out.end(), {MeshVertex{a, n, {a.x, a.z}}, MeshVertex{b, n, {b.x, b.z}}, MeshVertex{c, n, {c.x, c.z}}});
  }
}
}  // namespace

std::vector<MeshVertex> MeshTriangles(const engine::Mesh& mesh) {
  std::vector<MeshVertex> out;
  constexpr int kSegments = 20, kRings = 12;
  switch (mesh.primitive) {
    case PrimitiveType::None: break;
    case PrimitiveType::Cube: Cube(out); break;
    case PrimitiveType::Sphere: SphereBand(out, 0.5f, 0, kPi, 0, kRings, kSegments); break;
    // Half spheres centred at y = -0.5 and 0.5 with a tube between them reach from -1 to 1; each
    // gets half the rings, so the pieces meet at their equators.
    case PrimitiveType::Capsule:
      SphereBand(out, 0.5f, 0, kPi / 2, -0.5f, kRings / 2, kSegments);
      Tube(out, 0.5f, -0.5f, 0.5f, kSegments);
      SphereBand(out, 0.5f, kPi / 2, kPi, 0.5f, kRings / 2, kSegments);
      break;
    case PrimitiveType::Cylinder:
      Tube(out, 0.5f, -1, 1, kSegments);
      Cap(out, 0.5f, 1, 1, kSegments);
      Cap(out, 0.5f, -1, -1, kSegments);
      break;
    case PrimitiveType::Plane:
      Quad(out, {-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, {0, 1, 0});
      // The plane is 10 units wide, so uv from 0 to 10 gives one texture repeat per unit.
      for (auto& v : out) v.uv *= 10.0f;
      break;
    case PrimitiveType::Quad: Quad(out, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1}); break;
    case PrimitiveType::Custom: Custom(out, mesh); break;
  }
  return out;
}

}  // namespace app
