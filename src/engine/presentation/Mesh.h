#pragma once
// The shape a MeshRenderer draws: one of the built-in primitives or a small inline triangle mesh.
//
// Data: a primitive name ("Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad"), null for none, or
//   {"vertices": [[x, y, z], ...], "triangles": [i0, i1, i2, ...]}  (counter-clockwise seen from outside)
#include <string_view>
#include <vector>

#include "core/Math.h"
#include "scene/FieldCodec.h"

namespace engine {

enum class PrimitiveType { None, Cube, Sphere, Capsule, Cylinder, Plane, Quad, Custom };

template <>
struct EnumNames<PrimitiveType> {
  static constexpr std::pair<const char*, PrimitiveType> values[] = {
      {"Cube", PrimitiveType::Cube},         {"Sphere", PrimitiveType::Sphere}, {"Capsule", PrimitiveType::Capsule},
      {"Cylinder", PrimitiveType::Cylinder}, {"Plane", PrimitiveType::Plane},   {"Quad", PrimitiveType::Quad}};
};

struct Mesh {
  PrimitiveType primitive = PrimitiveType::None;
  /// Inline meshes only: object-space vertices and index triples into them.
  std::vector<Vector3> vertices;
  std::vector<int> triangles;

  /// A built-in primitive.
  static Mesh Primitive(PrimitiveType type) { return Mesh{type, {}, {}}; }
  /// An inline mesh; empty (PrimitiveType::None) when an index is out of range or the count is not a multiple of 3.
  static Mesh Custom(std::vector<Vector3> vertices, std::vector<int> triangles);
  bool empty() const { return primitive == PrimitiveType::None; }
  int triangleCount() const { return int(triangles.size() / 3); }
};

template <>
struct FieldCodec<Mesh> {
  static void Read(const Json& j, Mesh& out, LoadContext& ctx);
};

}  // namespace engine
