#pragma once
// Triangles of simple solids, front faces counter-clockwise by the right-hand rule (normals outward).
#include <vector>

#include "core/Math.h"

namespace engine::detail {

/// A box of the given centre and size (metres): 8 vertices, 12 triangles, appended.
void AppendBox(Vector3 center, Vector3 size, std::vector<Vector3>& vertices, std::vector<int>& triangles);
/// A 10 x 10 m square in the XZ plane facing +Y: 4 vertices, 2 triangles, appended.
void AppendPlane(std::vector<Vector3>& vertices, std::vector<int>& triangles);
/// A capsule (a sphere when halfCylinder is 0) around the origin along axis 0/1/2, as a coarse lathe.
void AppendLathe(int axis, float radius, float halfCylinder, std::vector<Vector3>& vertices, std::vector<int>& triangles);

}  // namespace engine::detail
