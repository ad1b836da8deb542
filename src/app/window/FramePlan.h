#pragma once
// The draw calls of one frame, worked out from its draw list without any graphics library: the opaque
// built-in shapes batched by shape, the opaque unskinned parts of models batched by part, each inline
// mesh and skinned part a draw of its own, then the see-through draws farthest first. Every draw takes
// its instances from one array, so the shadow, colour and id passes share one upload.
#include <cstddef>
#include <vector>

#include "app/window/DrawList.h"
#include "app/window/InstanceData.h"

namespace app {

enum class GeometryKind { Primitive, Inline, ModelPart };

/// The vertices a draw uses: a built-in shape, an inline mesh item, or one primitive of a model's mesh.
struct GeometryKey {
  GeometryKind kind = GeometryKind::Primitive;
  engine::PrimitiveType primitive = engine::PrimitiveType::None;
  size_t meshItem = 0;  // Inline: index into DrawList::meshes
  const engine::Model* model = nullptr;
  int mesh = 0, part = 0;  // ModelPart: Model::meshes[mesh].primitives[part]
  bool operator==(const GeometryKey&) const = default;
};

struct DrawBatch {
  GeometryKey geometry;
  size_t first = 0, count = 0;  // into FramePlan::instances
  /// Skinned draws: the skin of DrawList::models[modelItem] whose joints move it; -1 when unskinned.
  int skin = -1;
  size_t modelItem = 0;
  bool castsShadow = false;
  bool transparent = false;
  bool inIds = true;  // solid enough for the object-id pass
};

struct FramePlan {
  std::vector<InstanceData> instances;
  std::vector<DrawBatch> opaque;
  std::vector<DrawBatch> transparent;  // farthest first

  /// The plan of a list's meshes and models (particles and widgets are drawn as they come).
  static FramePlan Of(const DrawList& list);
};

}  // namespace app
