/*
 * Builds meshes from code or from JSON, which may hold null, a primitive name or an inline object.
 * Both inline routes pass the same index check, so a mesh they build has only complete triangles
 * that point at existing vertices. The JSON route explains a refusal through the context, while
 * Custom just returns an empty mesh.
 */
#include "presentation/Mesh.h"

namespace engine {
namespace {
// Why an inline mesh cannot be drawn; empty when it can.
std::string MeshProblem(const std::vector<Vector3>& vertices, const std::vector<int>& triangles) {
  if (triangles.empty()) return "an inline mesh needs at least one triangle";
  if (triangles.size() % 3 != 0) return fmt::format("{} triangle indices is not a multiple of 3", triangles.size());
  // The negative test comes first because the cast would turn -1 into a huge size. With 3
  // vertices, indices 0 to 2 pass and 3 is refused.
  for (size_t i = 0; i < triangles.size(); ++i)
    if (triangles[i] < 0 || size_t(triangles[i]) >= vertices.size())
      return fmt::format("triangle index [{}] = {} is outside the {} vertices", i, triangles[i], vertices.size());
  return {};
}
}  // namespace

Mesh Mesh::Custom(std::vector<Vector3> vertices, std::vector<int> triangles) {
  if (!MeshProblem(vertices, triangles).empty()) return {};
  return Mesh{PrimitiveType::Custom, std::move(vertices), std::move(triangles)};
}

// Null resets out to an empty mesh; input that ends in an early error return leaves out as it was.
void FieldCodec<Mesh>::Read(const Json& j, Mesh& out, LoadContext& ctx) {
  if (j.is_null()) {
    out = {};
    return;
  }
  if (j.is_string()) {
    // None and Custom are not in this table, so data cannot ask for them by name.
    for (auto& [name, type] : EnumNames<PrimitiveType>::values)
      if (j.get<std::string>() == name) {
        out = Mesh::Primitive(type);
        return;
      }
    ctx.Error("unknown primitive '" + j.get<std::string>() + "' (Cube, Sphere, Capsule, Cylinder, Plane or Quad)");
    return;
  }
  if (!j.is_object()) {
    ctx.Error("expected a primitive name or an inline mesh, got " + JsonKind(j));
    return;
  }
  for (auto& [key, value] : j.items())
    if (key != "vertices" && key != "triangles") ctx.Error("an inline mesh has no key '" + key + "'");
  if (!j.contains("vertices") || !j.contains("triangles")) {
    ctx.Error("an inline mesh needs \"vertices\" and \"triangles\"");
    return;
  }
  size_t before = ctx.errorCount();
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  {
    FieldScope scope(ctx, "vertices");
    FieldCodec<std::vector<Vector3>>::Read(j["vertices"], vertices, ctx);
  }
  {
    FieldScope scope(ctx, "triangles");
    FieldCodec<std::vector<int>>::Read(j["triangles"], triangles, ctx);
  }
  // Stops before the index check, which would otherwise judge lists that were not read properly.
  if (ctx.errorCount() != before) return;
  if (std::string problem = MeshProblem(vertices, triangles); !problem.empty()) {
    FieldScope scope(ctx, "triangles");
    ctx.Error(problem);
    return;
  }
  out = Mesh{PrimitiveType::Custom, std::move(vertices), std::move(triangles)};
}

}  // namespace engine
