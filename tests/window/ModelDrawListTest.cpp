// Models in the draw list: posed by their animator's clip as the frame stands, what follows a bone
// (a model, or meshes below a follower) moved with it, a tint that fades it drawn after the opaque ones, and every item naming its object.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/window/DrawList.h"
#include "engine/presentation/TestModel.h"
#include "window/WindowScene.h"

using namespace app;
using engine::Vector3;
namespace fs = std::filesystem;

namespace {

class ModelDrawList : public windowtest::WindowScene {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("trevanix-model-draw-" + std::to_string(::getpid()));
    fs::create_directories(root / "models");
    fs::create_directories(root / "scenes");
    presentationtest::WriteBytes((root / "models" / "Figure.glb").string(),
                                 presentationtest::GlbBytes(presentationtest::TestFigure()));
    std::ofstream(root / "scenes" / "Figure.json") << R"({"objects": [
      {"name": "Camera", "position": [0, 1, -6], "components": [{"type": "Camera"}]},
      {"name": "Walker", "components": [{"type": "Animator", "fields": {"controller": {
          "states": [{"name": "Idle", "modelClip": "Wave", "modelLoop": false}]}}}],
       "children": [{"name": "Body", "components": [{"type": "ModelRenderer", "fields": {"model": "Figure"}}],
                     "children": [{"name": "Gun", "position": [-0.3, 1.5, 0],
                                   "components": [{"type": "ModelRenderer", "fields": {"model": "Figure", "bone": "Arm"}}]},
                                  {"name": "Hand", "position": [-0.3, 1.5, 0],
                                   "components": [{"type": "ModelRenderer", "fields": {"bone": "Arm"}}],
                                   "children": [{"name": "Sight", "position": [0, 0.5, 0],
                                                 "components": [{"type": "MeshRenderer", "fields": {"mesh": "Cube"}}]}]}]}]},
      {"name": "Ghost", "position": [3, 0, 0], "components": [{"type": "ModelRenderer", "fields": {"model": "Figure",
          "sharedMaterial": {"color": [1, 1, 1, 0.5]}}}]}
    ]})";
    w.SetAssetRoot(root.string());
    Load("Figure");
  }
  void TearDown() override { fs::remove_all(root); }
  DrawList Build() { return BuildDrawList(w, ViewLayout::Fill({640, 480}, {640, 480})); }
  fs::path root;
};

void ExpectNear(Vector3 got, Vector3 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-4) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4) << what;
  EXPECT_NEAR(got.z, want.z, 1e-4) << what;
}

TEST_F(ModelDrawList, PosesTheModelAndMovesWhatFollowsItsBones) {
  Frames(1, 0.0);
  DrawList rest = Build();
  const ModelItem* body = rest.FindModel("Walker/Body");
  ASSERT_NE(body, nullptr);
  ASSERT_EQ(body->joints.size(), 1u);
  ExpectNear(Vector3(body->joints[0][1] * glm::vec4(-0.3f, 1.5f, 0, 1)), {-0.3f, 1.5f, 0}, "at the clip's start the arm is up");

  Frames(25);  // 0.5 s: the arm has turned its quarter turn
  DrawList waved = Build();
  body = waved.FindModel("Walker/Body");
  ASSERT_NE(body, nullptr);
  // glTF turns the arm from +y towards -x; mirrored, towards +x, about the joint 1 up.
  ExpectNear(Vector3(body->joints[0][1] * glm::vec4(-0.3f, 1.5f, 0, 1)), {0.5f, 1.3f, 0}, "the arm's vertex turned");
  ExpectNear(Vector3(body->joints[0][0] * glm::vec4(-0.3f, 0.5f, 0, 1)), {-0.3f, 0.5f, 0}, "the base's stays");
  const ModelItem* gun = waved.FindModel("Walker/Body/Gun");
  ASSERT_NE(gun, nullptr);
  ExpectNear(Vector3(gun->world[3]), {0.5f, 1.3f, 0}, "the gun went round with the arm");
  ExpectNear(Vector3(rest.FindModel("Walker/Body/Gun")->world[3]), {-0.3f, 1.5f, 0}, "and stood where placed before");
  // A follower without a model of its own takes what is drawn below it along: the sight, half a metre
  // further out along the arm, turned with it.
  ASSERT_NE(waved.FindMesh("Walker/Body/Hand/Sight"), nullptr);
  ExpectNear(Vector3(waved.FindMesh("Walker/Body/Hand/Sight")->model[3]), {1.0f, 1.3f, 0}, "the sight went round too");
  ExpectNear(Vector3(rest.FindMesh("Walker/Body/Hand/Sight")->model[3]), {-0.3f, 2.0f, 0}, "from where it stood");
  EXPECT_EQ(waved.FindModel("Walker/Body/Hand"), nullptr) << "a follower without a model draws nothing itself";

  ASSERT_EQ(waved.models.size(), 3u);
  EXPECT_EQ(waved.models.back().path, "Ghost") << "the faded model comes after the opaque ones";
  EXPECT_TRUE(waved.models.back().transparent);
  EXPECT_FLOAT_EQ(waved.models.back().tint.a, 0.5f);
  for (const ModelItem& m : waved.models) EXPECT_EQ(waved.objects.at(size_t(m.object)), m.path);
  EXPECT_EQ(waved.objects[0], "") << "id 0 is the background";
}

}  // namespace
