// The frame's draw calls: opaque built-in shapes batched by shape (lit ones apart from unlit, which cast
// no shadow), unskinned model parts batched by part, inline meshes and skinned parts drawn one by one,
// and every see-through draw, mesh or model, after them farthest first; each instance keeps its
// placement, colours and id.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "app/window/FramePlan.h"
#include "app/window/ObjectIdColor.h"

using namespace app;
using engine::PrimitiveType;
using engine::Vector3;

namespace {

MeshItem Shape(PrimitiveType type, int object, bool lit = true, float alpha = 1, float depth = 0) {
  MeshItem m;
  m.primitive = type;
  m.object = object;
  m.lit = lit;
  m.model = glm::translate(glm::mat4(1), Vector3(float(object), 0, 0));
  m.color = {0.5f, 0.25f, float(object % 7) / 7.0f, alpha};
  m.transparent = alpha < 0.999f;
  m.depth = depth;
  return m;
}

// Turns the three id channels of an instance back into the object number, which lets the tests
// trace an instance to its item whatever place the plan gave it.
int IdOf(const InstanceData& d) { return IdOfColor(d.id[0], d.id[1], d.id[2]); }

// A model with a plain node above an unskinned mesh (node 1) and a skinned one (node 2).
engine::Model TwoPartModel() {
  engine::Model m;
  m.nodes.resize(3);
  m.nodes[1].parent = 0;
  m.nodes[1].mesh = 0;
  m.nodes[2].parent = 0;
  m.nodes[2].mesh = 1;
  m.nodes[2].skin = 0;
  m.meshes.resize(2);
  engine::ModelPrimitive tri;
  tri.vertices.resize(3);
  tri.indices = {0, 1, 2};
  tri.material = 0;
  m.meshes[0].primitives = {tri};
  tri.material = 1;
  // The same triangle twice makes two parts of mesh 1, so the model has three parts in all: one
  // with the opaque material 0 and two with the blended material 1.
  m.meshes[1].primitives = {tri, tri};
  m.materials.resize(2);
  m.materials[0].baseColor = {1, 0.5f, 0.25f, 1};
  m.materials[0].metallic = 0.8f;
  m.materials[0].roughness = 0.3f;
  m.materials[1].baseColor = {0.2f, 0.4f, 0.6f, 0.4f};
  m.materials[1].blend = true;
  m.skins.resize(1);
  m.skins[0].joints = {0};
  m.skins[0].inverseBind = {glm::mat4(1)};
  return m;
}

// The item holds a pointer to the model, so the model must outlive it. The node matrices differ on
// purpose: node 1 scales by 2 and node 2 lifts by 9, so a test can tell whether a node's pose
// reached an instance.
ModelItem Posed(const engine::Model& model, int object, Vector3 at, float depth, engine::Color tint = engine::Color::White()) {
  ModelItem item;
  item.model = &model;
  item.object = object;
  item.world = glm::translate(glm::mat4(1), at);
  item.nodes = {glm::mat4(1), glm::scale(glm::mat4(1), Vector3(2)), glm::translate(glm::mat4(1), Vector3(0, 9, 0))};
  item.joints = {{glm::mat4(1)}};
  item.tint = tint;
  item.transparent = tint.a < 0.999f;
  item.depth = depth;
  return item;
}

// Ids start at 1 and rise with each item, so an id less 1 is the item's index in the list. Every
// third of the 300 lit shapes, from i = 0, is a sphere: 100 spheres and 200 cubes.
TEST(FramePlan, BatchesOpaqueShapesByShapeAndLightWhateverTheirOrder) {
  DrawList list;
  int id = 1;
  for (int i = 0; i < 300; ++i)
    list.meshes.push_back(Shape(i % 3 ? PrimitiveType::Cube : PrimitiveType::Sphere, id++, true, 1, float((i * 37) % 101)));
  for (int i = 0; i < 10; ++i) list.meshes.push_back(Shape(PrimitiveType::Cube, id++, false));
  // An item without a shape must leave nothing in the plan: 311 items go in and 310 instances come
  // out.
  list.meshes.push_back(Shape(PrimitiveType::None, id++));
  FramePlan plan = FramePlan::Of(list);
  struct Want {
    PrimitiveType type;
    size_t count;
    bool casts;
  };
  // The expected order is that in which each kind first appears in the list: a lit sphere at i =
  // 0, a lit cube at i = 1, the unlit cubes after them.
  const Want want[] = {{PrimitiveType::Sphere, 100, true}, {PrimitiveType::Cube, 200, true}, {PrimitiveType::Cube, 10, false}};
  ASSERT_EQ(plan.opaque.size(), 3u);
  EXPECT_TRUE(plan.transparent.empty());
  EXPECT_EQ(plan.instances.size(), 310u);
  size_t next = 0;
  for (size_t b = 0; b < 3; ++b) {
    const DrawBatch& batch = plan.opaque[b];
    EXPECT_EQ(batch.geometry.kind, GeometryKind::Primitive);
    EXPECT_EQ(batch.geometry.primitive, want[b].type) << b;
    EXPECT_EQ(batch.count, want[b].count) << b;
    EXPECT_EQ(batch.castsShadow, want[b].casts) << b;
    // Counts of 100, 200 and 10 put the batches at 0, 100 and 300 in the shared instance array,
    // with no gap and no overlap.
    EXPECT_EQ(batch.first, next) << "batches lie one after another";
    next += batch.count;
    // Every instance is one of the batch's items, with its own placement, colour and id, nearest first.
    float nearer = -1;
    for (size_t i = batch.first; i < batch.first + batch.count; ++i) {
      const InstanceData& d = plan.instances[i];
      const MeshItem& m = list.meshes[size_t(IdOf(d) - 1)];
      // The depths were scattered as 0, 37, 74, 10 and so on, so the list order alone would fail
      // here. Equal depths pass: the pattern repeats after 101 items, and the unlit cubes all lie
      // at 0.
      EXPECT_GE(m.depth, nearer) << "instance " << i;
      nearer = m.depth;
      EXPECT_EQ(m.primitive, want[b].type);
      EXPECT_EQ(d.model, m.model);
      EXPECT_EQ(d.color, glm::vec4(m.color.r, m.color.g, m.color.b, m.color.a));
      EXPECT_EQ(d.material, glm::vec4(m.lit ? 1 : 0, -1, 0, 1)) << "matte, untextured";
    }
  }
}

TEST(FramePlan, InlineMeshesAndSeeThroughItemsAreDrawnOneByOneFarthestFirst) {
  engine::Model model = TwoPartModel();
  engine::Mesh wedge;
  DrawList list;
  MeshItem inlined = Shape(PrimitiveType::Custom, 1);
  inlined.mesh = &wedge;
  list.meshes.push_back(inlined);
  MeshItem water = Shape(PrimitiveType::Plane, 2, true, 0.6f, 20);
  water.texture = "Water";
  water.textureOffset = {0.25f, 0};
  water.textureScale = {4, 4};
  list.meshes.push_back(water);
  list.meshes.push_back(Shape(PrimitiveType::Cube, 3, true, 0.3f, 5));  // faint glass
  // The tint's alpha of 0.7 makes the whole model see-through, even the part whose own material is
  // opaque.
  list.models.push_back(Posed(model, 4, {0, 0, 0}, 12, {1, 1, 1, 0.7f}));
  FramePlan plan = FramePlan::Of(list);

  ASSERT_EQ(plan.opaque.size(), 1u);
  EXPECT_EQ(plan.opaque[0].geometry.kind, GeometryKind::Inline);
  EXPECT_EQ(plan.opaque[0].geometry.meshItem, 0u);
  EXPECT_TRUE(plan.opaque[0].castsShadow);

  struct Want {
    int id;
    // Among these draws the ones with alpha 0.6 and 0.7 are in the ids, while the fainter ones at
    // 0.3 and 0.28 are not.
    bool ids;
    float alpha;
  };
  // The water (20 m), the faded model's three parts (12 m), the glass (5 m); the model's blended parts
  // fade by their material's alpha too.
  const Want want[] = {{2, true, 0.6f}, {4, true, 0.7f}, {4, false, 0.28f}, {4, false, 0.28f}, {3, false, 0.3f}};
  // A wrong count must end the test here, because the loop indexes the plan by the expected table.
  // The 0.28 in it is the tint's 0.7 times the material's 0.4.
  ASSERT_EQ(plan.transparent.size(), std::size(want));
  for (size_t i = 0; i < std::size(want); ++i) {
    const DrawBatch& b = plan.transparent[i];
    const InstanceData& d = plan.instances[b.first];
    EXPECT_EQ(IdOf(d), want[i].id) << i;
    EXPECT_EQ(b.inIds, want[i].ids) << i;
    EXPECT_NEAR(d.color.a, want[i].alpha, 1e-6f) << i;
    EXPECT_TRUE(b.transparent);
    EXPECT_FALSE(b.castsShadow) << "see-through draws cast no shadow";
    EXPECT_EQ(b.count, 1u);
  }
  const InstanceData& w = plan.instances[plan.transparent[0].first];
  // The offset fills the first two numbers and the scale the last two.
  EXPECT_EQ(w.texture, glm::vec4(0.25f, 0, 4, 4));
  EXPECT_GE(w.material.y, 0) << "textured: a pattern seed";
}

TEST(FramePlan, UnskinnedModelPartsBatchByPartAndSkinnedOnesFollowTheirJoints) {
  engine::Model model = TwoPartModel();
  // The base colour keeps its alpha of 0.4, so the parts become opaque through the blend flag and
  // not through that alpha.
  model.materials[1].blend = false;  // all opaque
  DrawList list;
  list.models.push_back(Posed(model, 1, {5, 0, 0}, 10, {0.5f, 1, 1, 1}));
  list.models.push_back(Posed(model, 2, {-5, 0, 0}, 10));
  FramePlan plan = FramePlan::Of(list);
  // One batch of the unskinned part for both models, then each model's two skinned parts.
  ASSERT_EQ(plan.opaque.size(), 5u);
  const DrawBatch& shared = plan.opaque[0];
  EXPECT_EQ(shared.geometry.kind, GeometryKind::ModelPart);
  EXPECT_EQ(shared.geometry.mesh, 0);
  EXPECT_EQ(shared.count, 2u);
  EXPECT_EQ(shared.skin, -1);
  // Both models lie at depth 10, so neither is nearer and their instances are expected in list
  // order.
  for (size_t i = 0; i < 2; ++i) {
    const InstanceData& d = plan.instances[shared.first + i];
    EXPECT_EQ(d.model, list.models[i].world * list.models[i].nodes[1]) << "world times the node's pose";
    EXPECT_EQ(d.material, glm::vec4(1, -1, 0.8f, 0.3f));
  }
  // Tint (0.5, 1, 1) times base colour (1, 0.5, 0.25) gives (0.5, 0.5, 0.25).
  EXPECT_EQ(plan.instances[shared.first].color, glm::vec4(0.5f, 0.5f, 0.25f, 1)) << "the tint multiplies";
  struct Want {
    size_t item;
    int part;
  };
  const Want skinned[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
  for (size_t i = 0; i < 4; ++i) {
    // Index 0 is the shared batch, so the skinned ones start at 1.
    const DrawBatch& b = plan.opaque[1 + i];
    EXPECT_EQ(b.skin, 0);
    EXPECT_EQ(b.modelItem, skinned[i].item);
    EXPECT_EQ(b.geometry.mesh, 1);
    EXPECT_EQ(b.geometry.part, skinned[i].part);
    EXPECT_TRUE(b.castsShadow);
    // Node 2's lift of 9 would show up here if its pose were applied as well.
    EXPECT_EQ(plan.instances[b.first].model, list.models[b.modelItem].world) << "a skinned mesh ignores its node";
    EXPECT_EQ(IdOf(plan.instances[b.first]), list.models[b.modelItem].object);
  }
}

}  // namespace
