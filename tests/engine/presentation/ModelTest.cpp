// glTF models: the reader mirrors a model into the engine's frame and refuses damaged files with a
// reason; clips are sampled, blended and composed into joint matrices; the cache reads a file once; and
// in a running World an animator cross-fades its model clips and picks a run clip by the way its object
// moves, while bad model data is a load error naming the object and field.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/presentation/TestModel.h"
#include "presentation/Animator.h"
#include "presentation/GltfModelReader.h"
#include "presentation/ModelCache.h"
#include "presentation/ModelPose.h"
#include "presentation/ModelRenderer.h"
#include "presentation/PresentationTypes.h"
#include "scene/SceneLoader.h"
#include "scene/SceneManager.h"
#include "scene/TypeRegistry.h"
#include "support/WorldTest.h"

using namespace engine;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

// Reads under the fixed model name "Figure". A null result means the reader refused the bytes,
// with the reason in error.
std::shared_ptr<Model> Read(const std::vector<uint8_t>& bytes, std::string* error) {
  return ReadGltfModel(bytes, "Figure", error);
}

const ModelNode& NodeNamed(const Model& m, const char* name) {
  int i = m.FindNode(name);
  // FindNode returns a negative number for an unknown name. Throwing fails the test with that name
  // instead of indexing the nodes with it.
  if (i < 0) throw std::runtime_error(std::string("no node ") + name);
  return m.nodes[size_t(i)];
}

// Checks each axis on its own without stopping, so one failure shows all the coordinates that are
// off. The tolerance of 1e-5 absorbs float rounding.
void ExpectNear(Vector3 got, Vector3 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-5) << what;
  EXPECT_NEAR(got.y, want.y, 1e-5) << what;
  EXPECT_NEAR(got.z, want.z, 1e-5) << what;
}

TEST(ModelReader, ReadsTheFigureMirroredIntoTheEngineWithParentsFirst) {
  std::string error;
  auto m = Read(presentationtest::GlbBytes(presentationtest::TestFigure()), &error);
  ASSERT_NE(m, nullptr) << error;
  ASSERT_EQ(m->nodes.size(), 5u);
  // With parents before children, one forward pass over the nodes can compose their matrices. A
  // root's parent is -1, which passes the same check even at index 0.
  for (size_t i = 0; i < m->nodes.size(); ++i) EXPECT_LT(m->nodes[i].parent, int(i)) << m->nodes[i].name;
  EXPECT_EQ(NodeNamed(*m, "Figure").parent, -1);
  EXPECT_EQ(NodeNamed(*m, "Base").parent, m->FindNode("Figure"));
  EXPECT_EQ(NodeNamed(*m, "Arm").parent, m->FindNode("Base"));
  EXPECT_EQ(NodeNamed(*m, "Hat").parent, m->FindNode("Arm"));

  const ModelNode& body = NodeNamed(*m, "Body");
  ASSERT_GE(body.mesh, 0);
  ASSERT_EQ(body.skin, 0);
  // Uses at() so that a mesh without primitives throws instead of reading past the end.
  const ModelPrimitive& p = m->meshes[size_t(body.mesh)].primitives.at(0);
  ASSERT_EQ(p.vertices.size(), 16u);
  for (const ModelVertex& v : p.vertices) {
    // The file holds these vertices at x from 0.1 to 0.5; the reader negates x, which gives -0.5
    // to -0.1.
    EXPECT_TRUE(v.position.x >= -0.5f && v.position.x <= -0.1f) << "x mirrored: " << v.position.x;
    ExpectNear(v.normal, {-1, 0, 0}, "normals mirrored with the positions");
  }
  // Vertex 0 follows the skin's joint 0 and vertex 8 its joint 1. These are positions in the
  // skin's joint list, Base and then Arm, not node indices.
  EXPECT_EQ(p.vertices[0].joints[0], 0);
  EXPECT_EQ(p.vertices[8].joints[0], 1);
  // The first triangle was (0, 2, 1); mirrored, two of its corners swap to keep it facing out.
  EXPECT_THAT(std::vector<uint32_t>(p.indices.begin(), p.indices.begin() + 3), ::testing::ElementsAre(0, 1, 2));
  EXPECT_EQ(m->triangleCount(), 36);

  ASSERT_EQ(m->materials.size(), 2u);
  EXPECT_EQ(m->materials[0].name, "Red");
  EXPECT_FLOAT_EQ(m->materials[0].metallic, 0.25f);
  EXPECT_FLOAT_EQ(m->materials[0].roughness, 0.5f);
  EXPECT_FALSE(m->materials[0].blend);
  EXPECT_FLOAT_EQ(m->materials[1].emission.g, 1);
  EXPECT_TRUE(m->materials[1].blend);

  const ModelSkin& skin = m->skins.at(0);
  EXPECT_THAT(skin.joints, ::testing::ElementsAre(m->FindNode("Base"), m->FindNode("Arm")));
  // glm matrices are indexed by column, so [1] picks the second joint, Arm, and [3] its
  // translation column. Arm stands 1 above the origin at rest, so the inverse moves by -1 in y.
  ExpectNear(Vector3(skin.inverseBind[1][3]), {0, -1, 0}, "Arm's inverse bind undoes its height");

  ASSERT_NE(m->FindClip("Wave"), nullptr);
  EXPECT_FLOAT_EQ(m->FindClip("Wave")->length, 1);
  EXPECT_FLOAT_EQ(m->FindClip("Lift")->length, 2);
  EXPECT_TRUE(m->FindClip("Blink")->channels.at(0).step);
  // The last key of Lift moves by +0.5 in x in the file and by -0.5 here. Translations need the
  // same mirroring as vertices, or a clip would pull the mesh to the wrong side.
  ExpectNear(Vector3(m->FindClip("Lift")->channels.at(0).values.back()), {-0.5f, 1, 0}, "translations mirrored");
  EXPECT_EQ(m->FindClip("Dance"), nullptr);
}

struct Damage {
  const char* what;
  // A function, so that each case builds its own bytes when the loop reaches it.
  std::function<std::vector<uint8_t>()> bytes;
  // Empty where the wording does not matter. An empty text is found in any string, so the loop
  // also checks that the error itself is not empty.
  const char* reason;  // a part of the error
};

// The offset in the buffer of an accessor's first element.
size_t DataOf(const tinygltf::Model& g, int accessor) {
  const auto& a = g.accessors[size_t(accessor)];
  // Both offsets count: where the view starts in the buffer and where the accessor starts within
  // the view.
  return g.bufferViews[size_t(a.bufferView)].byteOffset + a.byteOffset;
}

// Builds a new figure for each change, so the damage of one case cannot leak into the next.
std::vector<uint8_t> Changed(const std::function<void(tinygltf::Model&)>& change) {
  tinygltf::Model g = presentationtest::TestFigure();
  change(g);
  return presentationtest::GlbBytes(g);
}

TEST(ModelReader, RefusesADamagedFileWithItsReason) {
  const std::vector<uint8_t> good = presentationtest::GlbBytes(presentationtest::TestFigure());
  const Damage cases[] = {
      {"an empty file", [] { return std::vector<uint8_t>{}; }, ""},
      {"text", [] { return std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'}; }, ""},
      {"a file cut in half", [&] { return std::vector<uint8_t>(good.begin(), good.begin() + long(good.size() / 2)); }, ""},
      {"an accessor longer than its view",
       [] { return Changed([](tinygltf::Model& g) { g.accessors[0].count += 100; }); }, "runs past"},
      {"an index past the vertices",
       [] {
         return Changed([](tinygltf::Model& g) {
           // Overwrites the first index. glTF stores numbers low byte first, so 0xFF, 0x7F read as
           // 0x7FFF = 32767, far past the 16 vertices.
           size_t at = DataOf(g, g.meshes[0].primitives[0].indices);
           g.buffers[0].data[at] = 0xFF;
           g.buffers[0].data[at + 1] = 0x7F;
         });
       },
       "past the 16 vertices"},
      {"a vertex on a joint the skin lacks",
       [] {
         return Changed([](tinygltf::Model& g) {
           // Writes 5 as the first joint of vertex 0, while the skin has just joints 0 and 1.
           // Unrefused, it would index past the joint matrices when the model is drawn.
           g.buffers[0].data[DataOf(g, g.meshes[0].primitives[0].attributes["JOINTS_0"])] = 5;
         });
       },
       "names joint 5"},
      {"a node tree with a cycle", [] { return Changed([](tinygltf::Model& g) { g.nodes[0].children = {4}; }); }, "cycle"},
      {"a node with two parents",
       [] { return Changed([](tinygltf::Model& g) { g.nodes[4].children = {2, 3, 1}; }); }, "more than one parent"},
      {"more joints than are drawn",
       [] { return Changed([](tinygltf::Model& g) { g.skins[0].joints.assign(65, 1); }); }, "more than the 64"},
      {"a rotation of three numbers",
       [] {
         // Points a rotation at another clip's output, whose elements have three numbers, where a
         // quaternion needs four.
         return Changed([](tinygltf::Model& g) { g.animations[0].samplers[0].output = g.animations[1].samplers[0].output; });
       },
       "wants 4"},
      {"a buffer in another file",
       [] {
         // Written as JSON by hand, since here the buffer names another file instead of carrying
         // its data. The reader must return null and give some reason.
         return presentationtest::GlbOf(
             R"({"asset":{"version":"2.0"},"buffers":[{"uri":"../../secret.bin","byteLength":4}]})");
       },
       ""},
  };
  for (const Damage& c : cases) {
    std::string error;
    EXPECT_EQ(Read(c.bytes(), &error), nullptr) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_THAT(error, HasSubstr(c.reason)) << c.what;
  }
}

class ModelPoseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    model = Read(presentationtest::GlbBytes(presentationtest::TestFigure()), &error);
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use model without
    // checking it.
    ASSERT_NE(model, nullptr) << error;
  }
  std::shared_ptr<Model> model;
  // The cast turns the negative result for an unknown name into a huge index, so pass only names
  // the figure has.
  size_t Node(const char* name) { return size_t(model->FindNode(name)); }
  // Degrees Arm has turned about z.
  float ArmAngle(const std::vector<NodePose>& pose) {
    // Turns the up vector with the arm and measures how far it tips. A quarter turn gives x = -1
    // or 1 and y = 0, hence 90 degrees. The absolute value drops the direction of the turn, so
    // results run from 0 to 180.
    Vector3 up = pose[Node("Arm")].rotation * Vector3(0, 1, 0);
    return glm::degrees(std::atan2(std::abs(up.x), up.y));
  }
};

TEST_F(ModelPoseTest, SamplesClipsByTimeLoopingOrHeld) {
  struct Case {
    double time;
    bool loop;
    float angle;
  };
  const ModelClip& wave = *model->FindClip("Wave");
  // Wave swings to 90 degrees at 0.5 s and back to 0 at 1 s. Time 1.25 wraps to 0.25 when looping,
  // giving 45, but is held at the end when not, giving 0. A time of -1 is held at the start.
  for (Case c : {Case{0, true, 0}, Case{0.25, true, 45}, Case{0.5, true, 90}, Case{0.75, true, 45},
                 Case{1.25, true, 45}, Case{1.25, false, 0}, Case{-1, false, 0}}) {
    // Each case samples into a new rest pose, so nothing from the case before can affect the
    // angle.
    std::vector<NodePose> pose = RestPose(*model);
    SampleClip(wave, c.time, c.loop, pose);
    EXPECT_NEAR(ArmAngle(pose), c.angle, 0.01) << "at " << c.time << (c.loop ? " looping" : " held");
  }
  const ModelClip& blink = *model->FindClip("Blink");
  std::vector<NodePose> pose = RestPose(*model);
  // Just before the key at 0.5 s the scale is still exactly 1. Interpolating between the keys
  // would already have shrunk the hat almost to nothing.
  SampleClip(blink, 0.49, false, pose);
  ExpectNear(pose[Node("Hat")].scale, {1, 1, 1}, "a step key holds until the next");
  SampleClip(blink, 0.5, false, pose);
  ExpectNear(pose[Node("Hat")].scale, {0, 0, 0}, "and takes the next at its time");
}

TEST_F(ModelPoseTest, ComposesParentsAndBlendsPoses) {
  std::vector<NodePose> rest = RestPose(*model);
  std::vector<glm::mat4> nodes = NodeMatrices(*model, rest);
  // Column 3 of a node's matrix is its position in the model. The arm is 1 above the base and the
  // hat 1 above the arm, so the hat is at y = 2.
  ExpectNear(Vector3(nodes[Node("Hat")][3]), {0, 2, 0}, "the hat sits on the arm, 1 above the base");
  // A joint matrix is the node's matrix times its inverse bind. At rest the two cancel out,
  // leaving the identity.
  for (const glm::mat4& j : JointMatrices(model->skins[0], nodes))
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) EXPECT_NEAR(j[c][r], c == r ? 1 : 0, 1e-5) << "at rest the skin does not move vertices";

  std::vector<NodePose> lifted = RestPose(*model);
  // Lift is 2 s long, so this samples its last key, which moves Base by (-0.5, 1, 0).
  SampleClip(*model->FindClip("Lift"), 2, false, lifted);
  nodes = NodeMatrices(*model, lifted);
  ExpectNear(Vector3(nodes[Node("Hat")][3]), {-0.5f, 3, 0}, "children follow the lifted base");
  // The vertex moves by the same (-0.5, 1, 0): -0.3 - 0.5 = -0.8 and 1.5 + 1 = 2.5. The fourth
  // coordinate must be 1, or the translation would not apply.
  ExpectNear(Vector3(JointMatrices(model->skins[0], nodes)[1] * glm::vec4(-0.3f, 1.5f, 0, 1)), {-0.8f, 2.5f, 0},
             "a vertex on the arm joint moves with it");

  // Writes the result into its first argument, so rest no longer holds the rest pose after this.
  BlendPoses(rest, lifted, 0.5f);
  ExpectNear(rest[Node("Base")].translation, {-0.25f, 0.5f, 0}, "halfway between the two");

  // A ModelPose points to clip names instead of holding them, so the strings must outlive the
  // poses built below.
  static const std::string wave = "Wave", lift = "Lift", dance = "Dance";
  // Holds the current clip, then the previous one, then the current clip's share. Base rises 0.25
  // * 1 = 0.25, while the arm keeps 0.75 of Wave's 90 degrees, which is 67.5.
  ModelPose playing{{&lift, 2, false}, {&wave, 0.5, true}, 0.25f};
  std::vector<NodePose> faded = PoseOf(*model, playing);
  EXPECT_NEAR(faded[Node("Base")].translation.y, 0.25f, 1e-5) << "a quarter of the new clip";
  EXPECT_NEAR(ArmAngle(faded), 67.5f, 0.05) << "three quarters of the old";
  ModelPose unknown{{&dance, 1, true}, {}, 1};
  EXPECT_NEAR(PoseOf(*model, unknown)[Node("Base")].translation.y, 0, 1e-6) << "a clip the model lacks is the rest pose";
}

// A folder of assets of the test's own: the figure under models/ and scenes written by the test.
class ModelScene : public testsupport::WorldTest {
 protected:
  ModelScene() {
    RegisterPresentationTypes(TypeRegistry::Global());
    // The process id and the test's name keep tests that run at the same time out of each other's
    // folders, which the destructor deletes whole.
    root = fs::temp_directory_path() / ("trevanix-models-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(root / "models");
    fs::create_directories(root / "scenes");
    presentationtest::WriteBytes((root / "models" / "Figure.glb").string(),
                                 presentationtest::GlbBytes(presentationtest::TestFigure()));
    // Starts like a binary glTF file, with the magic and version 2, but ends before the length
    // that completes the 12-byte header.
    presentationtest::WriteBytes((root / "models" / "Broken.glb").string(), {'g', 'l', 'T', 'F', 2, 0, 0, 0});
    tinygltf::Model plain = presentationtest::TestFigure();
    // The same figure without clips, for models that an animator could not pose.
    plain.animations.clear();
    presentationtest::WriteBytes((root / "models" / "Plain.glb").string(), presentationtest::GlbBytes(plain));
    w.SetAssetRoot(root.string());
  }
  ~ModelScene() override { fs::remove_all(root); }

  std::vector<LoadError> ErrorsOf(const std::string& objects) {
    SceneLoader loader(w);
    BuildResult built = loader.BuildScene(Json::parse(R"({"objects": )" + objects + "}"), "inline.json");
    // Objects may have been built in spite of the errors. Discarding them leaves the world ready
    // for the next call, as one test builds many scenes in it.
    w.DiscardHeld(built.roots);
    return built.errors;
  }
  void Load(const std::string& objects) {
    // The stream is a temporary that closes at the end of this statement, so the file is fully
    // written before the scene manager reads it.
    std::ofstream(root / "scenes" / "Walk.json") << R"({"objects": )" << objects << "}";
    ASSERT_TRUE(SceneManager::Of(w).LoadSceneNow("Walk"));
  }
  fs::path root;
};

// %BONE% stands where WithBone puts the bone's name. Gun sits below Figure, so the model its bone
// is looked up in is the one on Figure.
const char* kFigureWithHand = R"([{"name": "Figure", "components": [{"type": "ModelRenderer", "fields": {"model": "Figure"}}],
  "children": [{"name": "Gun", "components": [{"type": "ModelRenderer", "fields": {"model": "Figure", "bone": "%BONE%"}}]}]}])";

std::string WithBone(const std::string& bone) {
  std::string s = kFigureWithHand;
  // 6 is the length of %BONE%.
  s.replace(s.find("%BONE%"), 6, bone);
  return s;
}

// modelClip is JSON text, not a bare name: a single clip comes with its own quotes, and a run clip
// is an object with one clip for each direction.
std::string AnimatedFigure(const std::string& modelClip) {
  return R"([{"name": "Walker", "components": [{"type": "Animator", "fields": {"controller": {
      "parameters": {"Moving": false},
      "states": [{"name": "Idle", "modelClip": )" +
         modelClip + R"(}]}}}],
    "children": [{"name": "Body", "components": [{"type": "ModelRenderer", "fields": {"model": "Figure"}}]}]}])";
}

TEST_F(ModelScene, BadModelDataIsALoadErrorNamingTheObjectAndField) {
  struct Case {
    const char* what;
    std::string objects;
    const char* path;
    const char* field;
    const char* message;
  };
  const Case cases[] = {
      {"a missing model", R"([{"name": "A", "components": [{"type": "ModelRenderer", "fields": {"model": "Nope"}}]}])", "A",
       "model", "model 'Nope': "},
      {"an unreadable model", R"([{"name": "A", "components": [{"type": "ModelRenderer", "fields": {"model": "Broken"}}]}])",
       "A", "model", "model 'Broken': "},
      {"a name out of the folder",
       R"([{"name": "A", "components": [{"type": "ModelRenderer", "fields": {"model": "../models/Figure"}}]}])", "A", "model",
       "not a name"},
      {"a bone the model lacks", WithBone("Hand"), "Figure/Gun", "bone", "model 'Figure' (on Figure) has no bone 'Hand'"},
      {"a bone with no model above",
       R"([{"name": "Gun", "components": [{"type": "ModelRenderer", "fields": {"model": "Figure", "bone": "Arm"}}]}])", "Gun",
       "bone", "no model above"},
      {"a clip the model lacks", AnimatedFigure(R"("Dance")"), "Walker", "controller",
       "state 'Idle': model 'Figure' (on Walker/Body) has no clip 'Dance'"},
      {"a run clip the model lacks", AnimatedFigure(R"({"forward": "Wave", "back": "Moonwalk"})"), "Walker", "controller",
       "has no clip 'Moonwalk'"},
      {"a direction that is none", AnimatedFigure(R"({"forward": "Wave", "up": "Lift"})"), "Walker", "controller",
       "forward, back, left or right"},
      {"model clips and no model",
       R"([{"name": "Walker", "components": [{"type": "Animator", "fields": {"controller": {"states": [{"name": "Idle", "modelClip": "Wave"}]}}}]}])",
       "Walker", "controller", "no model is below"},
  };
  for (const Case& c : cases) {
    std::vector<LoadError> errors = ErrorsOf(c.objects);
    // Only the first error is compared, so a case may report more than one, but it must report
    // something before errors[0] is read.
    ASSERT_FALSE(errors.empty()) << c.what;
    EXPECT_EQ(errors[0].file, "inline.json") << c.what;
    EXPECT_EQ(errors[0].objectPath, c.path) << c.what;
    // Looks for a part of the field, so a longer path that leads into the controller also passes.
    EXPECT_THAT(errors[0].field, HasSubstr(c.field)) << c.what;
    EXPECT_THAT(errors[0].message, HasSubstr(c.message)) << c.what << ": " << errors[0].ToString();
  }
  EXPECT_THAT(ErrorsOf(WithBone("Arm")), ::testing::IsEmpty());
  // A model carried by a follower of a bone (a gun in a hand) keeps its rest pose: the animator above
  // does not pose it, so it need not have the animator's clips; one right below the animator must.
  std::string carried = AnimatedFigure(R"("Wave")");
  const std::string body = R"({"model": "Figure"}}]})";
  // Replaces the end of Body's component list, found from the back, and hangs a Hand that follows
  // the bone Arm below it, with a Gun below that. Gun uses Plain, which has no clips.
  carried.replace(carried.rfind(body), body.size(), R"({"model": "Figure"}}], "children": [{"name": "Hand",
      "components": [{"type": "ModelRenderer", "fields": {"bone": "Arm"}}], "children": [{"name": "Gun",
      "components": [{"type": "ModelRenderer", "fields": {"model": "Plain"}}]}]}]})");
  EXPECT_THAT(ErrorsOf(carried), ::testing::IsEmpty());
  std::string held = carried;
  // 15 is the length of the text {"bone": "Arm"}. Without its bone, Hand follows nothing, so the
  // animator reaches Gun's model as well and misses the clip there.
  held.replace(held.find(R"({"bone": "Arm"})"), 15, "{}");
  std::vector<LoadError> heldErrors = ErrorsOf(held);
  // Exactly one error: Body's own model has Wave, so only the one on Gun is reported.
  ASSERT_EQ(heldErrors.size(), 1u);
  EXPECT_THAT(heldErrors[0].message, HasSubstr("model 'Plain' (on Walker/Body/Hand/Gun) has no clip 'Wave'"));
  // No clip is given for "right", and leaving a direction out is not an error.
  EXPECT_THAT(ErrorsOf(AnimatedFigure(R"({"forward": "Wave", "back": "Lift", "left": "Blink"})")), ::testing::IsEmpty());
}

TEST_F(ModelScene, TheCacheReadsAFileOnceAndAgainWhenItChanges) {
  const std::string file = (root / "models" / "Figure.glb").string();
  std::string error;
  auto first = ModelCache::Load(file, &error);
  ASSERT_NE(first, nullptr) << error;
  EXPECT_EQ(ModelCache::Load(file, &error), first) << "the same file, the same model";
  tinygltf::Model fewer = presentationtest::TestFigure();
  // Drops the last clip, Blink, which tells the rewritten file from the first one.
  fewer.animations.pop_back();
  presentationtest::WriteBytes(file, presentationtest::GlbBytes(fewer));
  auto second = ModelCache::Load(file, &error);
  ASSERT_NE(second, nullptr) << error;
  EXPECT_NE(second, first);
  EXPECT_EQ(second->FindClip("Blink"), nullptr) << "the new file's clips";
  // A reload makes a new model and leaves the old one alone, so holders of the first pointer can
  // go on using its clips.
  EXPECT_NE(first->FindClip("Blink"), nullptr) << "a model already handed out stays as it was";
  EXPECT_EQ(ModelCache::Load((root / "models" / "None.glb").string(), &error), nullptr);
  EXPECT_EQ(error, "no such model file");
}

class ModelWalk : public ModelScene {
 protected:
  void SetUp() override {
    // Run has a clip for three directions and none for "right". Its fade of 0.4 s is what the
    // weights in the test are measured against.
    Load(R"([{"name": "Walker", "components": [{"type": "Animator", "fields": {"controller": {
        "parameters": {"Moving": false},
        "states": [{"name": "Idle", "modelClip": "Wave"},
                   {"name": "Run", "modelClip": {"forward": "Lift", "back": "Blink", "left": "Wave"}, "fade": 0.4}],
        "transitions": [{"from": "Idle", "to": "Run", "when": {"Moving": true}},
                        {"from": "Run", "to": "Idle", "when": {"Moving": false}}]}}}],
      "children": [{"name": "Body", "components": [{"type": "ModelRenderer", "fields": {"model": "Figure"}}]}]}])");
    // Points into the scene just loaded, so it must not be used once that scene is unloaded.
    animator = &Get<Animator>("Walker");
  }
  // Steps frames of 0.05 s, moving the walker by velocity (metres a second, world space) each.
  void Walk(int frames, Vector3 velocity) {
    for (int i = 0; i < frames; ++i) {
      // Moves the walker before the step, so the animator finds the new position when it works out
      // the direction. The factor must stay equal to the step's 0.05 s, or the speed would not be
      // the one asked for.
      At("Walker").transform().SetPosition(At("Walker").transform().position() + velocity * 0.05f);
      w.Step(0.05);
    }
  }
  // No clip means the rest pose, so the null pointer is turned into a name that the tests can
  // compare.
  std::string Current() { return animator->modelPose().current.clip ? *animator->modelPose().current.clip : "(rest)"; }
  std::string Previous() { return animator->modelPose().previous.clip ? *animator->modelPose().previous.clip : "(rest)"; }
  Animator* animator = nullptr;
};

TEST_F(ModelWalk, CrossFadesIntoTheRunAndPicksItsClipByTheWayItMoves) {
  Walk(4, {0, 0, 0});
  EXPECT_EQ(Current(), "Wave");
  EXPECT_FLOAT_EQ(animator->modelPose().weight, 1) << "the first clip needs no fade";
  EXPECT_NEAR(animator->modelPose().current.time, 0.2, 1e-9);

  animator->SetBool("Moving", true);
  // The first of these frames already takes the transition and counts towards the fade: 2 * 0.05 =
  // 0.1 s, and 0.1 / 0.4 = 0.25.
  Walk(2, {0, 0, 3});
  EXPECT_EQ(Current(), "Lift") << "running the way it faces";
  EXPECT_EQ(Previous(), "Wave");
  EXPECT_NEAR(animator->modelPose().weight, 0.25, 1e-5) << "0.1 s into a 0.4 s fade";
  // Brings the fade to 0.5 s, past its 0.4 s, and the weight must stop at 1.
  Walk(8, {0, 0, 3});
  EXPECT_FLOAT_EQ(animator->modelPose().weight, 1);

  Walk(3, {0, 0, -3});
  EXPECT_EQ(animator->moveDirection(), MoveDirection::Back);
  EXPECT_EQ(Current(), "Blink") << "running backwards";
  // The state is still Run, yet changing direction makes the old clip the previous one, just as a
  // change of state does.
  EXPECT_EQ(Previous(), "Lift");

  // Turned to face +x, a run along world +z goes to its left.
  At("Walker").transform().SetRotation(math::Euler(0, 90, 0));
  Walk(3, {0, 0, 3});
  EXPECT_EQ(animator->moveDirection(), MoveDirection::Left);
  // Left uses the same clip as Idle, so the name alone would not prove the direction; the check
  // above does.
  EXPECT_EQ(Current(), "Wave");
  // A diagonal that leans only a little the other way keeps the clip, so the legs do not flicker.
  Walk(3, {2.6f, 0, 3});
  EXPECT_EQ(animator->moveDirection(), MoveDirection::Left);
  // Standing still keeps the way it last ran.
  Walk(3, {0, 0, 0});
  EXPECT_EQ(animator->moveDirection(), MoveDirection::Left);

  w.clock().timeScale = 0;
  double before = animator->modelPose().current.time;
  // The walker is still moved by hand, and facing +x this way is to its right. With game time
  // standing still, neither the clip nor its time may change.
  Walk(5, {0, 0, -3});
  EXPECT_EQ(animator->modelPose().current.time, before) << "a paused game holds the pose";
  EXPECT_EQ(Current(), "Wave");
}

}  // namespace
