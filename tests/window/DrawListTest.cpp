// The draw list of a small scene, read as the window reads it each frame: which meshes (active,
// enabled, with a shape and some opacity), in which order (opaque in hierarchy order, then the
// transparent farthest first), with which colours, emission and texture offsets; the playing
// effects; and the widgets by canvas order with their rectangles laid out on the view that each canvas fills.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "app/window/DrawList.h"
#include "presentation/Material.h"
#include "presentation/MeshRenderer.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/Toggle.h"
#include "ui/UiScreen.h"
#include "window/WindowScene.h"

using namespace app;
using engine::Color;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using ::testing::ElementsAre;

namespace {

MATCHER_P(ColorNear, c, "") {
  return std::abs(arg.r - c.r) < 1e-4f && std::abs(arg.g - c.g) < 1e-4f && std::abs(arg.b - c.b) < 1e-4f &&
         std::abs(arg.a - c.a) < 1e-4f;
}

MATCHER_P(RectNear, r, "") {
  return std::abs(arg.x - r.x) < 0.01f && std::abs(arg.y - r.y) < 0.01f && std::abs(arg.width - r.width) < 0.01f &&
         std::abs(arg.height - r.height) < 0.01f;
}

class DrawListScene : public windowtest::WindowScene {
 protected:
  void SetUp() override {
    Load("Draw");
    Frames(10);  // the short effect has ended; the looks' tints have reached their graphics
  }
  DrawList Build(Vector2 framebuffer) {
    engine::UiScreen::Of(w).view = {0, 0, framebuffer.x, framebuffer.y};
    return BuildDrawList(w, ViewLayout::Fill(framebuffer, framebuffer));
  }
  static std::vector<std::string> Paths(const DrawList& l, bool ui) {
    std::vector<std::string> out;
    if (ui) for (auto& i : l.ui) out.push_back(i.path);
    else for (auto& m : l.meshes) out.push_back(m.path);
    return out;
  }
};

TEST_F(DrawListScene, DrawsVisibleMeshesOpaqueInHierarchyOrderThenTransparentFarthestFirst) {
  DrawList l = Build({1000, 500});
  ASSERT_TRUE(l.hasCamera);
  // Left out: a transparent material (Ghost), an inactive object, a disabled renderer, no shape.
  EXPECT_THAT(Paths(l, false), ElementsAre("Crate", "Glow", "Flat", "Bare", "Parent/Child", "Wedge",
                                           "FarGlass", "Water", "NearGlass"));
  EXPECT_NEAR(l.FindMesh("FarGlass")->depth, 15, 1e-3);
  EXPECT_NEAR(l.FindMesh("NearGlass")->depth, 5, 1e-3);
}

TEST_F(DrawListScene, MeshesCarryTheirMaterialsColoursEmissionAndTextureOffset) {
  DrawList l = Build({1000, 500});
  const MeshItem* crate = l.FindMesh("Crate");
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->primitive, engine::PrimitiveType::Cube);
  EXPECT_THAT(crate->color, ColorNear(Color{0.9f, 0.1f, 0.1f, 1}));
  EXPECT_TRUE(crate->lit);
  EXPECT_FALSE(crate->transparent);
  EXPECT_TRUE(crate->texture.empty());

  EXPECT_THAT(l.FindMesh("Glow")->emission, ColorNear(Color{0.5f, 0.2f, 0, 1}));
  // An unlit shader shows its colour as it is: no light, no emission, whatever the material holds.
  const MeshItem* flat = l.FindMesh("Flat");
  EXPECT_FALSE(flat->lit);
  EXPECT_THAT(flat->emission, ColorNear(Color::Clear()));

  const MeshItem* water = l.FindMesh("Water");
  EXPECT_EQ(water->texture, "Water");
  EXPECT_EQ(water->textureOffset, Vector2(0.25f, 0.5f));
  EXPECT_FALSE(water->lit);
  EXPECT_TRUE(water->transparent);

  // A renderer without a material draws with a white standard one.
  EXPECT_THAT(l.FindMesh("Bare")->color, ColorNear(Color::White()));
  EXPECT_EQ(l.FindMesh("Bare")->primitive, engine::PrimitiveType::Capsule);
}

TEST_F(DrawListScene, FollowsMaterialChangesMadeAtRunTime) {
  Get<engine::MeshRenderer>("Water").material().SetMainTextureOffset({0.75f, 0});
  Get<engine::MeshRenderer>("Crate").material().SetColor({0, 0, 1, 1});
  At("Glow").SetActive(false);
  DrawList l = Build({1000, 500});
  EXPECT_EQ(l.FindMesh("Water")->textureOffset, Vector2(0.75f, 0));
  EXPECT_THAT(l.FindMesh("Crate")->color, ColorNear(Color{0, 0, 1, 1}));
  EXPECT_EQ(l.FindMesh("Glow"), nullptr);
  // The shared asset the child still uses is untouched by the crate's own copy.
  EXPECT_THAT(l.FindMesh("Parent/Child")->color, ColorNear(Color{0.9f, 0.1f, 0.1f, 1}));
}

TEST_F(DrawListScene, PlacesMeshesWithTheirParentsTransformsAndKeepsInlineShapes) {
  DrawList l = Build({1000, 500});
  const MeshItem* child = l.FindMesh("Parent/Child");
  glm::vec4 centre = child->model * glm::vec4(0, 0, 0, 1);
  EXPECT_NEAR(centre.x, 4, 1e-4);  // parent at 2, scaled by 2, child 1 along x
  EXPECT_NEAR(glm::length(glm::vec3(child->model[0])), 2, 1e-4);
  const MeshItem* wedge = l.FindMesh("Wedge");
  EXPECT_EQ(wedge->primitive, engine::PrimitiveType::Custom);
  ASSERT_NE(wedge->mesh, nullptr);
  EXPECT_EQ(wedge->mesh->triangleCount(), 1);
}

TEST_F(DrawListScene, SeesThroughTheCurrentCamera) {
  DrawList l = Build({1000, 500});
  EXPECT_EQ(l.cameraPosition, Vector3(0, 1, -10));
  // A point straight ahead of the camera lands in the middle of the view.
  glm::vec4 clip = l.projection * l.view * glm::vec4(0, 1, 0, 1);
  EXPECT_NEAR(clip.x / clip.w, 0, 1e-4);
  EXPECT_NEAR(clip.y / clip.w, 0, 1e-4);
  EXPECT_GT(clip.w, 0) << "in front of the camera";

  At("Camera").SetActive(false);
  DrawList none = Build({1000, 500});
  EXPECT_FALSE(none.hasCamera);
  EXPECT_TRUE(none.meshes.empty()) << "no camera, no scene; the widgets still draw";
  EXPECT_FALSE(none.ui.empty());
}

TEST_F(DrawListScene, TheLightEnabledLastLightsTheSceneWithItsEnvironmentsColours) {
  DrawList day = Build({1000, 500});
  EXPECT_NEAR(glm::distance(day.lightDirection, At("Sun").transform().forward()), 0, 1e-4);
  EXPECT_THAT(day.lightColor, ColorNear(Color{0.5f, 0.485f, 0.45f, 1})) << "the colour times the intensity of 0.5";
  EXPECT_THAT(day.ambient, ColorNear(Color{0.35f, 0.38f, 0.45f, 1}));
  EXPECT_THAT(day.clearColor, ColorNear(Color{0.46f, 0.6f, 0.75f, 1}));

  // A level switching to its night environment: the moon shines, whatever the sun's place in the hierarchy.
  At("Moon").SetActive(true);
  DrawList night = Build({1000, 500});
  EXPECT_NEAR(glm::distance(night.lightDirection, At("Moon").transform().forward()), 0, 1e-4);
  EXPECT_THAT(night.lightColor, ColorNear(Color{0.5f, 0.6f, 0.8f, 1}));
  EXPECT_THAT(night.ambient, ColorNear(Color{0.1f, 0.1f, 0.2f, 1}));
  EXPECT_THAT(night.clearColor, ColorNear(Color{0.05f, 0.05f, 0.1f, 1}));

  At("Moon").SetActive(false);
  EXPECT_NEAR(glm::distance(Build({1000, 500}).lightDirection, At("Sun").transform().forward()), 0, 1e-4)
      << "the sun again once the moon goes off";
  At("Sun").SetActive(false);
  DrawList none = Build({1000, 500});
  EXPECT_NEAR(none.lightDirection.y, -0.88f, 0.01f) << "no light: a high sun from the side";
  EXPECT_THAT(none.clearColor, ColorNear(Color{0.46f, 0.6f, 0.75f, 1}));
}

TEST_F(DrawListScene, ListsOnlyPlayingEffects) {
  DrawList l = Build({1000, 500});
  ASSERT_EQ(l.particles.size(), 1u) << "the spent and the idle effect draw nothing";
  EXPECT_EQ(l.particles[0].path, "Sparks");
  EXPECT_EQ(l.particles[0].position, Vector3(1, 2, 3));
  EXPECT_TRUE(l.particles[0].loop);
  EXPECT_NEAR(l.particles[0].time, 0.2, 1e-6);
}

TEST_F(DrawListScene, DrawsWidgetsByCanvasOrderThenParentsBeforeChildren) {
  DrawList l = Build({1000, 500});
  // The Back canvas comes later in the scene but sorts lower; hidden, empty, clear and unfilled widgets are left out.
  EXPECT_THAT(Paths(l, true), ElementsAre("Back/Backdrop", "Hud/Bar", "Hud/Label", "Hud/Go", "Hud/Go/Caption",
                                          "Hud/Locked", "Hud/Sound/Tick", "Hud/Under", "Hud/Cover", "Hud/Veil"));
  EXPECT_EQ(l.backdrop, 0u) << "overlay canvases only: nothing behind the scene";
  Get<engine::Canvas>("Back").sortingOrder = 2;
  EXPECT_EQ(Build({1000, 500}).ui.back().path, "Back/Backdrop");

  // A camera canvas lies behind the scene: its widgets lead the list whatever its order, and are counted
  // as the backdrop drawn before the meshes.
  Get<engine::Canvas>("Back").renderMode = engine::RenderMode::ScreenSpaceCamera;
  DrawList behind = Build({1000, 500});
  EXPECT_EQ(behind.ui.front().path, "Back/Backdrop");
  EXPECT_EQ(behind.backdrop, 1u);
  EXPECT_EQ(behind.ui.size(), l.ui.size());
}

TEST_F(DrawListScene, WidgetsCarryTheirColoursLooksAndFill) {
  DrawList l = Build({1000, 500});
  const UiItem* bar = l.FindUi("Hud/Bar");
  EXPECT_EQ(bar->kind, UiKind::Image);
  EXPECT_EQ(bar->sprite, "HealthFill");
  EXPECT_EQ(bar->imageType, engine::ImageType::Filled);
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.5f);
  EXPECT_THAT(bar->color, ColorNear(Color{0.85f, 0.15f, 0.15f, 1}));
  // A button that takes no taps shows its disabled look over its image.
  EXPECT_THAT(l.FindUi("Hud/Locked")->color, ColorNear(Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_THAT(l.FindUi("Hud/Go")->color, ColorNear(Color{0.2f, 0.6f, 0.2f, 1}));
  const UiItem* label = l.FindUi("Hud/Label");
  EXPECT_EQ(label->kind, UiKind::Text);
  EXPECT_EQ(label->text, "Hello");
  EXPECT_EQ(label->alignment, engine::TextAnchor::MiddleCenter);
  EXPECT_THAT(label->color, ColorNear(Color{1, 1, 0, 1}));

  Get<engine::Image>("Hud/Bar").SetFillAmount(0.2f);
  Get<engine::Toggle>("Hud/Sound").SetIsOn(false);
  DrawList after = Build({1000, 500});
  EXPECT_FLOAT_EQ(after.FindUi("Hud/Bar")->fillAmount, 0.2f);
  EXPECT_EQ(after.FindUi("Hud/Sound/Tick"), nullptr) << "a toggle that is off hides its tick";
}

struct ScaleCase {
  const char* name;
  Vector2 framebuffer;
  Rect view;
  Rect bar;
  float labelPixels;
};
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class WidgetScale : public DrawListScene, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(WidgetScale, FillsTheViewAtTheScalersScale) {
  const ScaleCase& c = GetParam();
  DrawList l = Build(c.framebuffer);
  EXPECT_THAT(l.layout.view, RectNear(c.view));
  EXPECT_THAT(l.FindUi("Hud/Bar")->rect, RectNear(c.bar));
  EXPECT_FLOAT_EQ(l.FindUi("Hud/Label")->fontPixels, c.labelPixels);
  EXPECT_THAT(l.FindUi("Back/Backdrop")->rect, RectNear(c.view)) << "a stretched widget fills the view exactly";
}

// The canvas is 1000 by 500 units at its reference size, scaled half by the width and half by the
// height; the bar sits 10 units in from the top-left corner, 200 by 20.
constexpr float kS = 1.1832160f;  // sqrt(1.4): 1.4 times the reference along one side only
INSTANTIATE_TEST_SUITE_P(
    Windows, WidgetScale,
    ::testing::Values(ScaleCase{"reference", {1000, 500}, {0, 0, 1000, 500}, {10, 470, 200, 20}, 20},
                      ScaleCase{"double", {2000, 1000}, {0, 0, 2000, 1000}, {20, 940, 400, 40}, 40},
                      ScaleCase{"tall", {1000, 700}, {0, 0, 1000, 700}, {10 * kS, 700 - 30 * kS, 200 * kS, 20 * kS}, 20 * kS},
                      ScaleCase{"wide", {1400, 500}, {0, 0, 1400, 500}, {10 * kS, 500 - 30 * kS, 200 * kS, 20 * kS}, 20 * kS},
                      // Turned: measured against the reference turned a quarter, so at its scale of 1.
                      ScaleCase{"portrait", {500, 1000}, {0, 0, 500, 1000}, {10, 970, 200, 20}, 20}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
