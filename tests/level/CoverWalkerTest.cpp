// The cover walker on the fixture's navigation mesh: it heads for its first cover point at the start,
// and stops only when it comes within 0.1 of the cover point after the one it heads for.
#include <gtest/gtest.h>

#include "level/CustomCharacterController.h"
#include "level/LevelScene.h"
#include "navigation/NavMeshAgent.h"
#include "support/StepUntil.h"

namespace leveltest {
namespace {

class CoverWalkerTest : public LevelScene {
 protected:
  engine::NavMeshAgent& Agent(const char* walker) { return Get<engine::NavMeshAgent>(walker); }
  engine::Vector3 Pos(const char* path) { return At(path).transform().position(); }
  float Flat(engine::Vector3 a, engine::Vector3 b) { return glm::length(engine::Vector2(a.x - b.x, a.z - b.z)); }
};

TEST_F(CoverWalkerTest, WithOnePointItStopsOnReachingIt) {
  engine::LogCapture log;
  Load("Cover");
  Frames(1);
  EXPECT_EQ(log.Count("change Now"), 2) << "each walker heads for cover at its start";
  EXPECT_FALSE(Agent("Lone").isStopped);
  EXPECT_EQ(Flat(Agent("Lone").destination(), Pos("LoneCover/C0")), 0);
  EXPECT_EQ(Get<level::CustomCharacterController>("Lone").coverIndex, 0) << "one point: the index wraps at once";
  EXPECT_TRUE(testsupport::StepUntil(w, [&] { return Agent("Lone").isStopped; }, 300, "the walker to stop at its cover"));
  EXPECT_LT(engine::math::Distance(Pos("Lone"), Pos("LoneCover/C0")), 0.1f);
}

// Patrol starts at (6, 0, -4) and heads for C0 (6, 0, 4); the next point C1 (6, 0, 0) lies on the way.
TEST_F(CoverWalkerTest, WithSeveralPointsItStopsNearTheNextPointNotTheOneItHeadsFor) {
  Load("Cover");
  Frames(1);
  EXPECT_EQ(Flat(Agent("Patrol").destination(), Pos("PatrolCover/C0")), 0);
  EXPECT_EQ(Get<level::CustomCharacterController>("Patrol").coverIndex, 1);
  bool stopped = false;
  for (int i = 0; i < 300; ++i) {
    Frames(1);
    if (!stopped && Agent("Patrol").isStopped) {
      stopped = true;
      EXPECT_LT(engine::math::Distance(Pos("Patrol"), Pos("PatrolCover/C1")), 0.1f) << "stopped on passing C1";
    }
  }
  EXPECT_TRUE(stopped);
  EXPECT_LT(Flat(Pos("Patrol"), Pos("PatrolCover/C1")), 0.5f) << "it brakes where it stopped";
  EXPECT_GT(Flat(Pos("Patrol"), Pos("PatrolCover/C0")), 3) << "and never reaches C0";
}

TEST_F(CoverWalkerTest, ASceneBoundCallMovesItOnToTheNextPoint) {
  engine::LogCapture log;
  Load("Cover");
  Frames(200);
  ASSERT_TRUE(Agent("Patrol").isStopped);
  ASSERT_TRUE(Get<engine::Button>("Canvas/Move").Press());
  EXPECT_EQ(log.Count("change Now"), 3);
  EXPECT_FALSE(Agent("Patrol").isStopped) << "it moves again";
  EXPECT_EQ(Flat(Agent("Patrol").destination(), Pos("PatrolCover/C1")), 0);
  EXPECT_EQ(Get<level::CustomCharacterController>("Patrol").coverIndex, 0) << "wrapped";
  // Now the next point is C0, which it does not pass on its way to C1 where it already stands: it stays
  // free to move, and DetourCrowd holds it at its destination.
  Frames(100);
  EXPECT_FALSE(Agent("Patrol").isStopped);
  EXPECT_LT(Flat(Pos("Patrol"), Pos("PatrolCover/C1")), 0.3f);
}

}  // namespace
}  // namespace leveltest
