// The drone as a scene runs it: patrol until the scene-wide detection flag rises (a detection zone or a
// hit on any drone), then head for the player, aim, stop just inside PlayerAttackDistance and fire single
// bullets at random intervals of one to two BulletWait; a cleared flag sends it back to its patrol
// without restarting a stopped agent.
#include <gtest/gtest.h>

#include <algorithm>

#include "combat/RobotScene.h"

namespace combattest {
namespace {

using engine::Vector3;

class DroneTest : public RobotScene {
 protected:
  void SetUp() override { Open("Drones"); }
  combat::DroneAI& Drone(const std::string& path) { return Get<combat::DroneAI>(path); }
  /// Shots that left the muzzle of the drone at path (matched by where they started).
  std::vector<Shot> ShotsOf(const std::string& drone, size_t from = 0) {
    std::vector<Shot> out;
    for (size_t i = from; i < Shots().size(); ++i)
      if (Flat(Shots()[i].position, Pos(drone)) < 2.5f) out.push_back(Shots()[i]);
    return out;
  }
  /// Degrees between the forward axis of the object at path and the direction from it to a point.
  float AimError(const std::string& path, Vector3 point) {
    engine::Transform& t = At(path).transform();
    return AngleBetween(t.forward(), point - t.position());
  }
};

TEST_F(DroneTest, PatrolsUntilADetectionZoneRaisesTheFlagThenAttacks) {
  EXPECT_FALSE(Detected()) << "the zone clears the flag as the level starts";
  RunFor(1);
  for (const char* drone : {"DroneA", "DroneB"}) {
    SCOPED_TRACE(drone);
    const std::string patrol = drone == std::string("DroneA") ? "PatrolA" : "PatrolB";
    EXPECT_LT(Flat(Agent(drone).destination(), Pos(patrol + "/WP0")), 0.3f) << "heading for its first waypoint";
    EXPECT_FALSE(Agent(drone).isStopped);
  }
  EXPECT_TRUE(Shots().empty()) << "a patrolling drone never fires";

  PlacePlayer({0, 0, -20});  // inside the detection zone
  ASSERT_TRUE(RunUntil([&] { return Detected(); }, 0.5));
  Frames(1);
  const Vector3 player = Pos("Level/Players/Player");
  for (const char* drone : {"DroneA", "DroneB"}) {
    SCOPED_TRACE(drone);
    EXPECT_LT(Flat(Agent(drone).destination(), player), 0.3f) << "every drone heads for the player";
    EXPECT_LT(AimError(std::string(drone) + "/Gun", player), 0.5f) << "the gun part faces the player";
    EXPECT_LT(AimError(std::string(drone) + "/Gun/Muzzle", player + Vector3(0, 2, 0)), 0.5f)
        << "the muzzle point aims 2 m up the player's own up axis";
    EXPECT_FALSE(Agent(drone).isStopped) << "far from the player it keeps moving";
  }
}

TEST_F(DroneTest, AHitWhilePatrollingAlertsEveryDroneAndTheFirstShotsFollowOneToTwoWaitsLater) {
  const double wait = Drone("DroneA").BulletWait;
  // The next shot time is drawn afresh on every patrol frame, so a long patrol does not leave a shot due.
  std::vector<double> leads;
  for (int i = 0; i < 150; ++i) {
    Frames(1);
    leads.push_back(Drone("DroneA").nextShotTime() - Now());
  }
  EXPECT_GE(*std::min_element(leads.begin(), leads.end()), wait);
  EXPECT_LE(*std::max_element(leads.begin(), leads.end()), 2 * wait);
  EXPECT_GT(*std::max_element(leads.begin(), leads.end()) - *std::min_element(leads.begin(), leads.end()), 0.5 * wait)
      << "a new random draw each frame";
  ASSERT_TRUE(Shots().empty());

  const double hitAt = Now();
  Hit("DroneA", 1);
  EXPECT_TRUE(Detected()) << "a hit raises the shared flag at once";
  EXPECT_FLOAT_EQ(Drone("DroneA").Health, 29);
  ASSERT_TRUE(RunUntil([&] { return !ShotsOf("DroneA").empty() && !ShotsOf("DroneB").empty(); }, 3 * wait));
  for (const char* drone : {"DroneA", "DroneB"}) {
    SCOPED_TRACE(drone);
    const double delay = ShotsOf(drone).front().time - hitAt;
    EXPECT_GE(delay, wait) << "no sooner than one BulletWait";
    EXPECT_LE(delay, 2 * wait + 0.02 + 1e-9) << "no later than two (plus the frame that finds it due)";
  }
  EXPECT_NE(ShotsOf("DroneA").front().time, ShotsOf("DroneB").front().time) << "each drone draws its own interval";

  // Later shots keep the interval.
  const size_t first = Shots().size();
  RunFor(8 * wait);
  std::vector<Shot> later = ShotsOf("DroneA", first);
  ASSERT_GE(later.size(), 3u);
  for (size_t i = 1; i < later.size(); ++i) {
    const double gap = later[i].time - later[i - 1].time;
    EXPECT_GE(gap, wait - 1e-9);
    EXPECT_LE(gap, 2 * wait + 0.02 + 1e-9);
  }
}

TEST_F(DroneTest, EachShotLeavesTheMuzzlePointAlongItsAxisWithTheFlashOnForOneSecondOfGameTime) {
  // An impulse of 600 N·s: the launch speed is 600 m/s over the bullet's mass.
  struct Case {
    const char* bullet;
    float speed;  // m/s
  };
  for (const Case c : {Case{"RobotBullet", 600}, Case{"HeavyRobotBullet", 150}}) {  // 1 kg and 4 kg
    SCOPED_TRACE(c.bullet);
    Open("Drones");
    engine::Time::SetTimeScale(1);
    Shots().clear();
    Drone("DroneA").BulletTemplate = Template(c.bullet);
    Detected() = true;
    PlacePlayer(Pos("DroneA") + Vector3(-3, 0, 0));  // close by: the drone stops and aims from where it stands
    ASSERT_TRUE(RunUntil([&] { return !ShotsOf("DroneA").empty(); }, 3));
    Frames(1);  // the copy reports its velocity as it starts, before its first physics step
    const Shot shot = ShotsOf("DroneA").front();
    engine::Transform& muzzle = At("DroneA/Gun/Muzzle").transform();
    EXPECT_LT(glm::length(shot.position - muzzle.position()), 1e-3f) << "the copy starts at the muzzle point";
    EXPECT_LT(AngleBetween(shot.forward, muzzle.forward()), 0.1f) << "facing along it";
    EXPECT_NEAR(glm::length(shot.velocity), c.speed, 0.5f);
    EXPECT_LT(AngleBetween(shot.velocity, muzzle.forward()), 0.1f) << "pushed along the muzzle's forward axis";
    EXPECT_TRUE(At("DroneA/Gun/Muzzle/Flash").activeSelf());

    // With the flag down no further shot comes; the flash goes out after 1 s of game time.
    Detected() = false;
    engine::Time::SetTimeScale(0.5);
    const double shotAt = shot.time;
    ASSERT_TRUE(RunUntil([&] { return !At("DroneA/Gun/Muzzle/Flash").activeSelf(); }, 3));
    EXPECT_NEAR(Now() - shotAt, 1, 0.011) << "game seconds, not real ones";
    EXPECT_EQ(ShotsOf("DroneA").size(), 1u);
  }
}

TEST_F(DroneTest, StopsJustInsidePlayerAttackDistanceAndMovesAtExactlyIt) {
  Detected() = true;
  Frames(1);
  const float range = Drone("DroneA").PlayerAttackDistance;
  struct Case {
    float distance;
    bool stopped;
  };
  for (Case c : {Case{range - 0.01f, true}, Case{range, false}, Case{range + 1, false}, Case{2, true}}) {
    SCOPED_TRACE(c.distance);
    // Whole-metre positions on one line keep the measured distance exact.
    At("DroneA").transform().SetPosition({16, 0, 0});
    PlacePlayer({16 - c.distance, 0, 0});
    Frames(1);
    ASSERT_EQ(Drone("DroneA").distanceToPlayer(), c.distance);
    EXPECT_EQ(Agent("DroneA").isStopped, c.stopped);
  }
}

TEST_F(DroneTest, AStoppedDroneStaysStoppedWhenTheFlagClears) {
  Detected() = true;
  PlacePlayer(Pos("DroneA") + Vector3(-3, 0, 0));
  ASSERT_TRUE(RunUntil([&] { return Agent("DroneA").isStopped; }, 1));
  RunFor(0.5);
  const Vector3 held = Pos("DroneA");
  const size_t shots = Shots().size();

  Detected() = false;
  RunFor(3);
  EXPECT_TRUE(Agent("DroneA").isStopped) << "the patrol step does not restart the agent";
  EXPECT_LT(Flat(Pos("DroneA"), held), 0.05f);
  const int wp = Drone("DroneA").waypointIndex();
  EXPECT_LT(Flat(Agent("DroneA").destination(), Pos("PatrolA/WP" + std::to_string(wp))), 0.3f)
      << "its destination is its patrol again";
  EXPECT_EQ(ShotsOf("DroneA", shots).size(), 0u) << "a patrolling drone holds its fire";
  EXPECT_FALSE(Agent("DroneB").isStopped) << "a drone that was still moving patrols on";
}

}  // namespace
}  // namespace combattest

namespace combattest {
namespace {

// Once the level is won the enemies left over stand down: an alerted drone fires no more.
TEST_F(DroneTest, AfterTheLevelIsCompleteNoShotLeavesAMuzzle) {
  PlacePlayer({0, 0, -20});
  ASSERT_TRUE(RunUntil([&] { return !Shots().empty(); }, 10)) << "the drones never fired";
  Manager().LevelComplete();
  const size_t before = Shots().size();
  RunFor(5);
  EXPECT_EQ(Shots().size(), before);
}

}  // namespace
}  // namespace combattest
