// The navigation marker points at the game's current checkpoint: in the view where it is visible,
// pinned to the nearest inset edge where it is not, and hidden without a checkpoint.
#include <gtest/gtest.h>

#include "shooter/KitScene.h"
#include "shooter/NavigationMarker.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

namespace kittest {
namespace {

using shooter::NavigationMarker;

// Each test loads one scene, names a checkpoint through a string and lets the world run so the
// marker can react. SetUp installs a hook that looks the string up when it is called, so a test
// moves the checkpoint by assigning the string and running another frame. The marker's own state
// is then compared with the widget it drives, its anchors and its image. Reading the marker before
// a frame has run would show the previous checkpoint.
class NavigationMarkerTest : public KitScene {
 protected:
  void SetUp() override {
    Load("Markers");
    // FindByPath gives null for an unknown path, where At would throw, so the marker itself has to
    // cope with a checkpoint that is not found. The lambda holds this and is valid only while the
    // fixture lives.
    shooter::KitHooks::Of(w).currentCheckpoint = [this]() -> engine::GameObject* {
      return checkpoint.empty() ? nullptr : w.FindByPath(checkpoint);
    };
  }
  NavigationMarker& Marker() { return Get<NavigationMarker>("HUD/Marker"); }
  std::string checkpoint;
};

struct MarkerCase {
  const char* checkpoint;
  bool onScreen;
  float x, y;  // viewport position
};

std::ostream& operator<<(std::ostream& os, const MarkerCase& c) { return os << c.checkpoint; }

// Viewport positions run from 0 to 1, so 0.05 and 0.95 are the edges inset by a twentieth of the
// view.
const MarkerCase kMarkers[] = {
    {"Ahead", true, 0.5f, 0.5f},
    {"FarRight", false, 0.95f, 0.5f},
    {"Above", false, 0.5f, 0.95f},
    {"Behind", false, 0.5f, 0.05f},
    {"BehindLeft", false, 0.05f, 0.5f},  // behind and to the left: the left edge, not the mirrored right
};

class MarkerPlacementTest : public NavigationMarkerTest, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(MarkerPlacementTest, PlacedInTheViewOrAtTheNearestEdge) {
  const MarkerCase& c = GetParam();
  checkpoint = c.checkpoint;
  Frames(1);
  EXPECT_TRUE(Marker().visible());
  EXPECT_EQ(Marker().onScreen(), c.onScreen);
  EXPECT_NEAR(Marker().viewportPosition().x, c.x, 1e-4);
  EXPECT_NEAR(Marker().viewportPosition().y, c.y, 1e-4);
  // The widget must follow the computed position: one coordinate is read from each anchor corner.
  auto& rect = Get<engine::RectTransform>("HUD/Marker");
  EXPECT_NEAR(rect.anchorMin.x, c.x, 1e-4);
  EXPECT_NEAR(rect.anchorMax.y, c.y, 1e-4);
  EXPECT_TRUE(Get<engine::Image>("HUD/Marker").enabled());
}

INSTANTIATE_TEST_SUITE_P(Checkpoints, MarkerPlacementTest, ::testing::ValuesIn(kMarkers),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.checkpoint); });

// The band a banner covers at the bottom: a marker pinned below keeps above it, one pinned to a side
// does not move. The fixture's canvas is 720 units high, so 144 units are a fifth of it.
TEST_F(NavigationMarkerTest, KeepsAboveTheBottomBandItIsGiven) {
  Marker().BottomClear = 144;
  struct Case {
    const char* checkpoint;
    float x, y;
  };
  for (const Case& c : {Case{"Behind", 0.5f, 0.2f}, Case{"BehindLeft", 0.05f, 0.5f}, Case{"Above", 0.5f, 0.95f},
                        Case{"Ahead", 0.5f, 0.5f}}) {
    checkpoint = c.checkpoint;
    Frames(1);
    EXPECT_NEAR(Marker().viewportPosition().x, c.x, 1e-4) << c.checkpoint;
    EXPECT_NEAR(Marker().viewportPosition().y, c.y, 1e-4) << c.checkpoint;
  }
}

TEST_F(NavigationMarkerTest, DirectionAndDistanceFromTheCamera) {
  checkpoint = "FarRight";
  Frames(1);
  // The checkpoint lies 20 to the right and 10 ahead of the camera: 400 + 100 = 500 under the
  // root.
  EXPECT_NEAR(Marker().distance(), std::sqrt(500.0f), 1e-3);
  EXPECT_NEAR(glm::length(Marker().direction() - engine::math::Normalized({20, 0, 10})), 0, 1e-5);
}

TEST_F(NavigationMarkerTest, FollowsTheCheckpointAsTheGameMovesOn) {
  checkpoint = "Ahead";
  Frames(1);
  EXPECT_TRUE(Marker().onScreen());
  checkpoint = "Behind";
  Frames(1);
  EXPECT_FALSE(Marker().onScreen());
  EXPECT_NEAR(Marker().distance(), 10, 1e-4);
}

struct HiddenCase {
  const char* name;
  const char* checkpoint;  // "" for none
  bool cameraOff;
};

std::ostream& operator<<(std::ostream& os, const HiddenCase& c) { return os << c.name; }

class MarkerHiddenTest : public NavigationMarkerTest, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(MarkerHiddenTest, HiddenWithoutACheckpointOrCamera) {
  // The marker is shown first, so the later checks prove that it was switched off and not that it
  // never appeared.
  checkpoint = "Ahead";
  Frames(1);
  ASSERT_TRUE(Marker().visible());
  checkpoint = GetParam().checkpoint;
  if (GetParam().cameraOff) At("Eye").SetActive(false);
  Frames(1);
  EXPECT_FALSE(Marker().visible());
  EXPECT_FALSE(Get<engine::Image>("HUD/Marker").enabled());
}

INSTANTIATE_TEST_SUITE_P(Cases, MarkerHiddenTest,
                         ::testing::Values(HiddenCase{"NoCheckpoint", "", false},
                                           HiddenCase{"SwitchedOffCheckpoint", "Switched", false},
                                           HiddenCase{"CheckpointNotFound", "Gone", false},
                                           HiddenCase{"CameraOff", "Ahead", true}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(NavigationMarkerTest, NoHookNoMarker) {
  // This removes the hook itself, unlike a hook that returns null.
  shooter::KitHooks::Of(w).currentCheckpoint = nullptr;
  Frames(1);
  EXPECT_FALSE(Marker().visible());
}

}  // namespace
}  // namespace kittest
