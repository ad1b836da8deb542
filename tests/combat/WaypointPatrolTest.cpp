// Both robots' patrol as the scene runs it: the current waypoint counts as reached strictly closer than
// the robot's reach (5 m by default for the drone, 1 m for the big robot), the last waypoint wraps to the
// first, and a single waypoint is approached again and again.
#include <gtest/gtest.h>

#include "combat/RobotScene.h"

namespace combattest {
namespace {

using engine::Vector3;

class PatrolTest : public RobotScene {
 protected:
  int Index(const std::string& robot) {
    if (auto* d = At(robot).GetComponent<combat::DroneAI>()) return d->waypointIndex();
    return Get<combat::BigRobotAI>(robot).waypointIndex();
  }
};

TEST_F(PatrolTest, AWaypointIsReachedStrictlyInsideTheReachAndTheLastWrapsToTheFirst) {
  struct Case {
    const char* robot;
    const char* route;
    float reach;
  };
  for (Case c : {Case{"Drone", "Loop", 5.0f}, Case{"Robot", "Loop2", combat::BigRobotAI::kWaypointReach}}) {
    SCOPED_TRACE(c.robot);
    Open("Patrols");
    ASSERT_EQ(At(c.route).transform().childCount(), 3);
    auto waypoint = [&](int i) { return Pos(std::string(c.route) + "/WP" + std::to_string(i)); };
    std::vector<int> order{Index(c.robot)};
    // The robot measures where it stood when its frame began: where the previous frame left it.
    Vector3 before = Pos(c.robot);
    float lastMiss = 1e9f;  // distance on the last frame that did not advance
    for (int frame = 0; frame < 2500 && order.size() < 6; ++frame) {
      const int was = Index(c.robot);
      Frames(1);
      const float distance = engine::math::Distance(before, waypoint(was));
      if (Index(c.robot) != was) {
        EXPECT_EQ(Index(c.robot), (was + 1) % 3);
        EXPECT_LT(distance, c.reach) << "advanced from waypoint " << was;
        EXPECT_GE(lastMiss, c.reach) << "one frame earlier it had not";
        order.push_back(Index(c.robot));
      } else {
        lastMiss = distance;
        // A frame that did not advance measured at least the reach.
        EXPECT_GE(distance, c.reach) << "frame " << frame;
      }
      EXPECT_LT(Flat(Agent(c.robot).destination(), waypoint(Index(c.robot))), 0.3f);
      before = Pos(c.robot);
      if (HasFailure()) return;
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0, 1, 2}));
  }
}

TEST_F(PatrolTest, ASingleWaypointIsApproachedAgainAndAgain) {
  struct Case {
    const char* robot;
    const char* post;
    float reach;
  };
  for (Case c : {Case{"PostDrone", "Post/WP0", 5.0f}, Case{"PostRobot", "Post2/WP0", combat::BigRobotAI::kWaypointReach}}) {
    SCOPED_TRACE(c.robot);
    Open("Patrols");
    const Vector3 post = Pos(c.post);
    int insideFrames = 0;
    for (int frame = 0; frame < 600; ++frame) {
      Frames(1);
      EXPECT_EQ(Index(c.robot), 0);
      EXPECT_LT(Flat(Agent(c.robot).destination(), post), 0.3f);
      if (engine::math::Distance(Pos(c.robot), post) < c.reach) ++insideFrames;
    }
    EXPECT_GT(insideFrames, 300) << "it arrives and stays at its post";
    EXPECT_LT(Flat(Pos(c.robot), post), 0.5f);
  }
}

}  // namespace
}  // namespace combattest
