/*
 * Turns the meshes and models of a draw list into draws over one shared instance array. Opaque
 * shapes and unskinned model parts gather in Groups, other opaque draws wait as singles, and
 * see-through ones wait to be sorted by depth. The three are written out in that order once the
 * whole list has been read, which is when a batch gets its offset. A plan holds indices into its
 * list and pointers to its models, so it is drawn with that same list.
 */
#include "app/window/FramePlan.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <tuple>

#include "app/window/ObjectIdColor.h"

namespace app {

namespace {

// A model part whose final alpha falls below this is blended; the small gap under 1 keeps rounding
// in the product of alphas from making a solid part see-through.
constexpr float kOpaque = 0.999f;
// See-through draws from this alpha up still appear in the object-id pass; fainter ones leave the
// pixel to what lies behind them.
constexpr float kSolidForIds = 0.5f;

// FNV-1a hash of the name, reduced to a number from 0 to 4, so a name gives the same pattern in
// every run. The cast keeps bytes above 127 from depending on whether char is signed.
float PatternOf(const std::string& texture) {
  uint32_t h = 2166136261u;
  for (char c : texture) h = (h ^ uint8_t(c)) * 16777619u;
  return float(h % 5);
}

void SetId(InstanceData& d, int object) {
  auto c = IdColor(object);
  std::copy(c.begin(), c.end(), d.id);
}

InstanceData OfMesh(const MeshItem& m) {
  InstanceData d;
  d.model = m.model;
  d.color = {m.color.r, m.color.g, m.color.b, m.color.a};
  d.emission = {m.emission.r, m.emission.g, m.emission.b, 0};
  d.texture = {m.textureOffset.x, m.textureOffset.y, m.textureScale.x, m.textureScale.y};
  // Built-in shapes are matte: no highlight, so a face seen square-on shows colour times light.
  d.material = {m.lit ? 1.0f : 0.0f, m.texture.empty() ? -1.0f : PatternOf(m.texture), 0.0f, 1.0f};
  SetId(d, m.object);
  return d;
}

// An index outside the material list, such as -1, gives a default material, static so that the
// returned reference stays valid.
const engine::ModelMaterial& MaterialOf(const engine::Model& model, int index) {
  static const engine::ModelMaterial kPlain;
  return index >= 0 && size_t(index) < model.materials.size() ? model.materials[size_t(index)] : kPlain;
}

// Opaque instances gathered per geometry (and whether they cast), in the order first met.
class Groups {
 public:
  void Add(const GeometryKey& g, bool casts, float depth, const InstanceData& d) {
    // The key leaves out meshItem, so inline meshes must not be added here: two of them would
    // share one batch. Pointers order only the map; batches come out in groups_ order, whatever
    // the addresses.
    auto key = std::make_tuple(int(g.kind), int(g.primitive), static_cast<const void*>(g.model), g.mesh, g.part, casts);
    auto [it, added] = index_.try_emplace(key, groups_.size());
    if (added) groups_.push_back({g, casts, {}});
    groups_[it->second].instances.push_back({depth, d});
  }
  void AppendTo(FramePlan& plan) {
    for (auto& group : groups_) {
      // Nearest first: what stands behind fails the depth test before it is shaded.
      std::stable_sort(group.instances.begin(), group.instances.end(),
                       [](const Placed& a, const Placed& b) { return a.depth < b.depth; });
      DrawBatch b;
      b.geometry = group.geometry;
      b.castsShadow = group.casts;
      b.first = plan.instances.size();
      b.count = group.instances.size();
      for (const Placed& p : group.instances) plan.instances.push_back(p.instance);
      plan.opaque.push_back(b);
    }
  }

 private:
  struct Placed {
    float depth;
    InstanceData instance;
  };
  struct Group {
    GeometryKey geometry;
    bool casts;
    std::vector<Placed> instances;
  };
  std::map<std::tuple<int, int, const void*, int, int, bool>, size_t> index_;
  std::vector<Group> groups_;
};

struct Pending {
  float depth;
  DrawBatch batch;
  InstanceData instance;
};

}  // namespace

FramePlan FramePlan::Of(const DrawList& list) {
  FramePlan plan;
  Groups groups;
  std::vector<DrawBatch> singles;
  std::vector<InstanceData> singleInstances;
  std::vector<Pending> seeThrough;
  auto single = [&](DrawBatch b, const InstanceData& d) {
    singles.push_back(b);
    singleInstances.push_back(d);
  };

  for (size_t i = 0; i < list.meshes.size(); ++i) {
    const MeshItem& m = list.meshes[i];
    if (m.primitive == engine::PrimitiveType::None) continue;
    DrawBatch b;
    b.count = 1;
    if (m.primitive == engine::PrimitiveType::Custom) {
      if (!m.mesh) continue;
      b.geometry = {GeometryKind::Inline, m.primitive, i};
    } else {
      b.geometry = {GeometryKind::Primitive, m.primitive};
    }
    InstanceData d = OfMesh(m);
    if (m.transparent) {
      b.transparent = true;
      b.inIds = m.color.a >= kSolidForIds;
      seeThrough.push_back({m.depth, b, d});
    } else if (b.geometry.kind == GeometryKind::Primitive) {
      groups.Add(b.geometry, m.lit, m.depth, d);
    } else {
      b.castsShadow = m.lit;
      single(b, d);
    }
  }

  for (size_t i = 0; i < list.models.size(); ++i) {
    const ModelItem& item = list.models[i];
    if (!item.model) continue;
    const engine::Model& model = *item.model;
    for (size_t n = 0; n < model.nodes.size(); ++n) {
      const engine::ModelNode& node = model.nodes[n];
      if (node.mesh < 0 || size_t(node.mesh) >= model.meshes.size()) continue;
      const bool skinned = node.skin >= 0 && size_t(node.skin) < item.joints.size();
      // glTF moves a skinned mesh by its joints alone; an unskinned one goes where its node is.
      glm::mat4 placed = skinned ? item.world : item.world * (n < item.nodes.size() ? item.nodes[n] : glm::mat4(1));
      const auto& parts = model.meshes[size_t(node.mesh)].primitives;
      for (size_t p = 0; p < parts.size(); ++p) {
        const engine::ModelMaterial& mat = MaterialOf(model, parts[p].material);
        InstanceData d;
        d.model = placed;
        // Only a blending material brings its own alpha. Base alpha 0.3 without blend and tint 1
        // gives 1, opaque; base 0.5 with blend and tint 0.8 gives 0.4, blended and left out of the
        // ids.
        d.color = {mat.baseColor.r * item.tint.r, mat.baseColor.g * item.tint.g, mat.baseColor.b * item.tint.b,
                   (mat.blend ? mat.baseColor.a : 1.0f) * item.tint.a};
        d.emission = {mat.emission.r, mat.emission.g, mat.emission.b, 0};
        d.material = {1, -1, std::clamp(mat.metallic, 0.0f, 1.0f), std::clamp(mat.roughness, 0.0f, 1.0f)};
        SetId(d, item.object);
        DrawBatch b;
        b.geometry = {GeometryKind::ModelPart, engine::PrimitiveType::None, 0, &model, node.mesh, int(p)};
        b.count = 1;
        b.skin = skinned ? node.skin : -1;
        b.modelItem = i;
        if (d.color.a < kOpaque) {
          b.transparent = true;
          b.inIds = d.color.a >= kSolidForIds;
          seeThrough.push_back({item.depth, b, d});
        } else if (skinned) {
          // A skinned part needs its own joint uniforms, so it cannot share an instanced draw.
          b.castsShadow = true;
          single(b, d);
        } else {
          groups.Add(b.geometry, true, item.depth, d);
        }
      }
    }
  }

  groups.AppendTo(plan);
  for (size_t i = 0; i < singles.size(); ++i) {
    // Offsets follow on from the groups: after 5 grouped instances the first single starts at 5,
    // the next at 6.
    singles[i].first = plan.instances.size();
    plan.instances.push_back(singleInstances[i]);
    plan.opaque.push_back(singles[i]);
  }
  // The parts of one model share its depth; the stable sort keeps them in node order, and at equal
  // depth meshes stay before models.
  std::stable_sort(seeThrough.begin(), seeThrough.end(), [](const Pending& a, const Pending& b) { return a.depth > b.depth; });
  for (Pending& s : seeThrough) {
    s.batch.first = plan.instances.size();
    plan.instances.push_back(s.instance);
    plan.transparent.push_back(s.batch);
  }
  return plan;
}

}  // namespace app
