// Objects the robots refer to may be removed while they run: the references read as null and the robots
// carry on with what is left, never crashing.
#include <gtest/gtest.h>

#include "combat/RobotScene.h"

namespace combattest {
namespace {

using engine::Vector3;

class RemovedObjectsTest : public RobotScene {
 protected:
  // Destroyed objects leave at the end of a frame, hence the step before the check. A failed
  // ASSERT here returns from this helper only; the calling test runs on.
  void Remove(const std::string& path) {
    w.Destroy(&At(path));
    Frames(1);
    ASSERT_EQ(w.FindByPath(path), nullptr);
  }
  combat::DroneAI& Drone() { return Get<combat::DroneAI>("DroneA"); }
  combat::BigRobotAI& Robot() { return Get<combat::BigRobotAI>("Robot"); }
};

TEST_F(RemovedObjectsTest, AnAttackingDroneWhosePlayerIsGoneHoldsItsFire) {
  Open("Drones");
  Detected() = true;
  RunFor(3);
  Remove("Level/Players/Player");
  EXPECT_EQ(Drone().target(), nullptr);
  // Counted after the removal, with the detection flag still up, so the drone would have every
  // reason to shoot but a target.
  const size_t shots = Shots().size();
  RunFor(5);
  EXPECT_EQ(Shots().size(), shots);
  Detected() = false;
  RunFor(1);
  // The waypoint's name is built from the index: index 1 gives "PatrolA/WP1".
  EXPECT_LT(Flat(Agent("DroneA").destination(), Pos("PatrolA/WP" + std::to_string(Drone().waypointIndex()))), 0.3f)
      << "it patrols again once the flag is down";
}

TEST_F(RemovedObjectsTest, AStandOffWhosePlayerIsGoneEndsAndTheRobotPatrols) {
  Open("BigRobot");
  PlacePlayer(Pos("Robot") + Vector3(-7, 0, 0));
  ASSERT_TRUE(RunUntil([&] { return Robot().standingOff(); }, 1));
  Remove("Level/Players/Player");
  // Nothing but the robot itself can end the stand-off now, as the player it began with is gone.
  ASSERT_TRUE(RunUntil([&] { return !Robot().standingOff(); }, 6));
  EXPECT_EQ(Shots().size(), 2u) << "its volley still left the barrels";
  RunFor(1);
  EXPECT_FALSE(Robot().standingOff());
  EXPECT_LT(Flat(Agent("Robot").destination(), Pos("Route/WP" + std::to_string(Robot().waypointIndex()))), 0.3f);
}

TEST_F(RemovedObjectsTest, ARemovedGunPartAndMuzzleLeaveTheOtherBarrelFiring) {
  Open("BigRobot");
  // Removed before the player comes near, so the reference is already empty when the first volley
  // starts.
  Remove("Robot/GunL");  // Guns[0] with its muzzle point and flash
  PlacePlayer(Pos("Robot") + Vector3(-7, 0, 0));
  ASSERT_TRUE(RunUntil([&] { return !Shots().empty(); }, 4));
  // One more frame gives a second shot of the same volley time to appear. With both guns a volley
  // is two shots, as in the test above; here it must be one, from the right muzzle.
  Frames(1);
  ASSERT_EQ(Shots().size(), 1u);
  EXPECT_LT(glm::length(Shots()[0].position - Pos("Robot/GunR/Muzzle")), 1e-3f);
}

TEST_F(RemovedObjectsTest, ARemovedWaypointObjectStopsThePatrolStepOnly) {
  Open("Drones");
  RunFor(0.5);
  const Vector3 heading = Agent("DroneA").destination();
  Remove("PatrolA");
  RunFor(1);
  // Compared exactly, not within a tolerance: the old destination must be left untouched, not set
  // again to somewhere close.
  EXPECT_EQ(Agent("DroneA").destination(), heading) << "no new destination without waypoints";
  Detected() = true;
  Frames(1);
  EXPECT_LT(Flat(Agent("DroneA").destination(), Pos("Level/Players/Player")), 0.3f) << "it still attacks";
}

TEST_F(RemovedObjectsTest, ARobotDyingWithoutALevelManagerStillLeavesItsBody) {
  for (const char* scene : {"Drones", "BigRobot"}) {
    SCOPED_TRACE(scene);
    Open(scene);
    w.Destroy(&Manager());
    Frames(1);
    // The static instance must be empty before the hit, otherwise the death would still find a
    // manager to report to.
    ASSERT_EQ(level::GameManager::Statics(w).instance, nullptr);
    // One side is made a std::string so that the text is compared; two char pointers would compare
    // addresses.
    const std::string robot = scene == std::string("Drones") ? "DroneA" : "Robot";
    engine::ObjectRef<engine::GameObject> ref = &At(robot);
    Hit(robot, 1000);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_NE(w.Find("Wreck"), nullptr);
  }
}

}  // namespace
}  // namespace combattest
