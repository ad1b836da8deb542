/*
 * Builds indexed triangles for boxes, a flat square and capsules or spheres, appending to vertex
 * and index lists that the caller owns. Each builder takes the current vertex count as its index
 * base, so several solids can share one pair of lists. The box and the lathe emit triangles
 * without regard to winding and then have FaceOutward turn those they just added; the plane is
 * wound by hand.
 */
#include "physics/detail/Primitives.h"

#include <cmath>

namespace engine::detail {
namespace {

// Turns each triangle of a solid that contains origin so that it faces away from origin.
void FaceOutward(Vector3 origin, const std::vector<Vector3>& v, std::vector<int>& t, size_t first) {
  for (size_t i = first; i + 2 < t.size(); i += 3) {
    Vector3 a = v[size_t(t[i])], b = v[size_t(t[i + 1])], c = v[size_t(t[i + 2])];
    // The cross product is the right-hand normal. A negative dot with the direction from origin to
    // the triangle's centre means it points inward, and swapping two indices reverses it.
    if (glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - origin) < 0) std::swap(t[i + 1], t[i + 2]);
  }
}

}  // namespace

void AppendBox(Vector3 center, Vector3 size, std::vector<Vector3>& vertices, std::vector<int>& triangles) {
  const int base = int(vertices.size());
  const Vector3 h = size * 0.5f;
  for (int i = 0; i < 8; ++i)
    vertices.push_back(center + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z));
  // Corner bits: x = 1, y = 2, z = 4; each face as two triangles.
  static const int faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
  const size_t first = triangles.size();
  for (auto& f : faces)
    for (int k : {f[0], f[1], f[2], f[0], f[2], f[3]}) triangles.push_back(base + k);
  FaceOutward(center, vertices, triangles, first);
}

void AppendPlane(std::vector<Vector3>& vertices, std::vector<int>& triangles) {
  const int base = int(vertices.size());
  for (Vector3 p : {Vector3(-5, 0, -5), Vector3(5, 0, -5), Vector3(5, 0, 5), Vector3(-5, 0, 5)}) vertices.push_back(p);
  // Wound for +Y: the edges from 0 to 3 and from 0 to 2 are (0, 0, 10) and (10, 0, 10), whose
  // cross product is (0, 100, 0). FaceOutward could not decide this, as a flat square has no
  // inside.
  for (int k : {0, 3, 2, 0, 2, 1}) triangles.push_back(base + k);
}

void AppendLathe(int axis, float radius, float halfCylinder, std::vector<Vector3>& vertices, std::vector<int>& triangles) {
  constexpr int kRings = 6;     // latitude bands, even: the equator splits the two caps
  constexpr int kSegments = 8;  // around the axis
  constexpr float kPi = 3.14159265f;
  auto place = [axis](float along, float u, float w) {
    if (axis == 0) return Vector3(along, u, w);
    if (axis == 2) return Vector3(u, w, along);
    return Vector3(u, along, w);
  };
  const int base = int(vertices.size());
  int rings = 0;
  for (int k = 0; k <= kRings; ++k) {
    // The equator ring twice: once for each cap, the band between them is the cylinder.
    for (int copy = 0; copy < (k == kRings / 2 ? 2 : 1); ++copy) {
      const float theta = kPi * float(k) / kRings;
      const float across = (k == 0 || k == kRings) ? 0.0f : radius * std::sin(theta);  // poles exactly
      const float offset = (k < kRings / 2 || (k == kRings / 2 && copy == 0)) ? halfCylinder : -halfCylinder;
      for (int j = 0; j < kSegments; ++j) {
        const float phi = 2 * kPi * float(j) / kSegments;
        vertices.push_back(place(radius * std::cos(theta) + offset, across * std::cos(phi), across * std::sin(phi)));
      }
      ++rings;
    }
  }
  const size_t first = triangles.size();
  // Eight rings of 8 points make 7 bands. The pole bands keep one triangle per segment, so a
  // capsule gets 96 triangles and a sphere 80, its equator band having no height.
  for (int r = 0; r + 1 < rings; ++r)
    for (int j = 0; j < kSegments; ++j) {
      int a = base + r * kSegments + j, b = base + r * kSegments + (j + 1) % kSegments;
      int c = a + kSegments, d = b + kSegments;
      const int quad[6] = {a, c, d, a, d, b};
      for (int q = 0; q < 6; q += 3) {
        Vector3 p = vertices[size_t(quad[q])], s = vertices[size_t(quad[q + 1])], t = vertices[size_t(quad[q + 2])];
        if (glm::length(glm::cross(s - p, t - p)) <= 1e-7f * radius * radius) continue;  // collapsed: a pole, the sphere's equator
        triangles.push_back(quad[q]);
        triangles.push_back(quad[q + 1]);
        triangles.push_back(quad[q + 2]);
      }
    }
  // Mapping onto the Y axis swaps two coordinates, which mirrors the winding the X and Z mappings
  // give; this pass evens that out.
  FaceOutward(Vector3(0), vertices, triangles, first);
}

}  // namespace engine::detail
