// The cut-scene of the fixture's level 1, started by its first checkpoint: the flight by Speed per
// frame towards each point's orientation, the player's camera handed over, and the end one second of
// game time after the last point.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "core/Time.h"
#include "level/CutSceneManager.h"
#include "level/LevelScene.h"
#include "scene/SceneLoader.h"
#include "support/StepUntil.h"

namespace leveltest {
namespace {

const std::string kCut = "Levels/Level1/CutScene";

class CutSceneTest : public LevelScene {
 protected:
  void Start() {
    Begin("Gameplay", 1);
    Enter("Levels/Level1/Route/CP0");
  }
  level::CutSceneManager& Cut() { return Get<level::CutSceneManager>(kCut); }
  engine::Transform& CutPose() { return At(kCut).transform(); }
};

TEST_F(CutSceneTest, TheCheckpointStartsItAndThePlayersCameraGoesOff) {
  Start();
  EXPECT_TRUE(Active(kCut));
  EXPECT_FALSE(At("PlayerCamera").activeSelf());
}

// The kit's camera turns itself while it runs; switched off, the manager's frame step still sets it.
TEST_F(CutSceneTest, ThePlayersCameraKeepsTheStartMarkersOrientationMeanwhile) {
  Start();
  At("PlayerCamera").transform().SetRotation(engine::math::Euler(30, 10, 0));
  Frames(1);
  const engine::Quaternion marker = At("PlayerPosition/Start1").transform().rotation();
  EXPECT_GT(std::abs(glm::dot(At("PlayerCamera").transform().rotation(), marker)), 1 - 1e-5f);
}

TEST_F(CutSceneTest, ItFliesItsPathAndGivesTheViewBackOneSecondAfterTheLastPoint) {
  engine::LogCapture log;
  Start();
  const engine::Vector3 p1 = At("Levels/Level1/Path/P1").transform().position();
  double reachedLast = -1;
  for (int i = 0; i < 400 && Active(kCut); ++i) {
    const int pointer = Cut().pointer;
    Frames(1);
    if (pointer < 2 && Cut().pointer == 2) {
      reachedLast = w.clock().time;
      EXPECT_LE(engine::math::Distance(CutPose().position(), p1), 1.0f + 0.5f);
    }
    if (Active(kCut)) {
      EXPECT_FALSE(At("PlayerCamera").activeSelf());
    }
  }
  ASSERT_GE(reachedLast, 0) << "the flight reached its last point";
  EXPECT_FALSE(Active(kCut));
  EXPECT_TRUE(At("PlayerCamera").activeSelf());
  EXPECT_NEAR(w.clock().time - reachedLast, 1.0, 0.021);
  EXPECT_EQ(log.Count("Stopped"), 1);
  const engine::Quaternion p1Facing = At("Levels/Level1/Path/P1").transform().rotation();
  EXPECT_GT(std::abs(glm::dot(CutPose().rotation(), p1Facing)), 1 - 1e-4f) << "it turned to P1's orientation";
}

TEST_F(CutSceneTest, ItMovesSpeedPerFrameNotPerSecond) {
  Start();
  for (double dt : {0.01, 0.05, 0.2}) {
    const engine::Vector3 before = CutPose().position();
    Frames(1, dt);
    EXPECT_NEAR(engine::math::Distance(CutPose().position(), before), Cut().Speed, 1e-4f) << "frame of " << dt << " s";
  }
}

// Start (100, 5, -20) facing +Z like P0 (100, 5, -10); P1 faces +X. Paused, the flight passes P0 and goes
// on along +Z without turning towards P1.
TEST_F(CutSceneTest, PausedItKeepsMovingButNeitherTurnsNorEnds) {
  Start();
  engine::Time::SetTimeScale(0);
  const engine::Quaternion facing = CutPose().rotation();
  const engine::Vector3 start = CutPose().position();
  Frames(40);
  EXPECT_NEAR(CutPose().position().z - start.z, 40 * Cut().Speed, 1e-3f);
  EXPECT_NEAR(CutPose().position().x, start.x, 1e-4f);
  EXPECT_GT(std::abs(glm::dot(CutPose().rotation(), facing)), 1 - 1e-5f) << "blend factor 0: no turn";
  EXPECT_EQ(Cut().pointer, 1) << "it passed P0";
  EXPECT_TRUE(Active(kCut));
}

TEST_F(CutSceneTest, ItsFinalSecondWaitsWhilePaused) {
  Start();
  ASSERT_TRUE(testsupport::StepUntil(w, [&] { return Cut().pointer >= 2; }, 400, "the cut scene's last stretch"));
  ASSERT_EQ(Cut().pointer, 2);
  engine::Time::SetTimeScale(0);
  const engine::Vector3 held = CutPose().position();
  Frames(300);
  EXPECT_TRUE(Active(kCut));
  EXPECT_FALSE(At("PlayerCamera").activeSelf());
  EXPECT_EQ(CutPose().position(), held) << "past its last point it no longer moves";
  engine::Time::SetTimeScale(1);
  Frames(51);
  EXPECT_FALSE(Active(kCut));
  EXPECT_TRUE(At("PlayerCamera").activeSelf());
}

// The load flies the path ahead: a flight that would never take its last point (the player's camera
// would stay off for the rest of the level) is a warning naming the point it is stuck on.
TEST_F(CutSceneTest, TheLoadWarnsOfAFlightThatNeverEnds) {
  struct Case {
    const char* name;
    std::function<void(engine::Json& cut, engine::Json& path)> change;
    std::string says;  // empty: no warning
  };
  const Case cases[] = {
      {"the fixture's flight", [](engine::Json&, engine::Json&) {}, ""},
      // Still facing along z at the last point's turn, it passes 10 m wide of it.
      {"a point whose turn leads away from the next",
       [](engine::Json&, engine::Json& path) { path["children"][1]["rotation"] = {0, 0, 0}; },
       "a flight that never ends: within a minute it comes no closer than 10.00 m to path point 'P1'"},
      {"a flight that does not move", [](engine::Json& cut, engine::Json&) { cut["components"][1]["fields"]["Speed"] = 0; },
       "a flight that never ends: within a minute it comes no closer than 10.00 m to path point 'P0'"},
      {"points that fly with it",
       [](engine::Json& cut, engine::Json& path) {
         cut["children"] = engine::Json::array({path});
         cut["components"][1]["fields"]["Waypoints"] = "Levels/Level1/CutScene/Path";
         path = engine::Json::object({{"name", "Moved"}});
       },
       "the path points are children of the flying object, so they move with it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ifstream in(std::string(TREVANIX_TEST_DATA) + "/level/scenes/Gameplay.json");
    engine::Json scene = engine::Json::parse(in);
    engine::Json* level1 = nullptr;
    for (engine::Json& o : scene["objects"])
      if (o["name"] == "Levels")
        for (engine::Json& l : o["children"])
          if (l["name"] == "Level1") level1 = &l;
    ASSERT_NE(level1, nullptr);
    engine::Json* cut = nullptr;
    engine::Json* path = nullptr;
    for (engine::Json& child : (*level1)["children"]) {
      if (child["name"] == "CutScene") cut = &child;
      if (child["name"] == "Path") path = &child;
    }
    ASSERT_TRUE(cut && path);
    c.change(*cut, *path);
    engine::SceneLoader loader(w);
    const engine::BuildResult built = loader.BuildScene(scene, "Gameplay.json");
    std::string all;
    for (const engine::LoadError& e : built.warnings) all += e.ToString() + "\n";
    if (c.says.empty()) {
      EXPECT_EQ(all.find("CutScene"), std::string::npos) << all;
    } else {
      EXPECT_NE(all.find("Gameplay.json: Levels/Level1/CutScene: Waypoints: " + c.says), std::string::npos) << all;
    }
    w.DiscardHeld(built.roots);
  }
}

}  // namespace
}  // namespace leveltest
