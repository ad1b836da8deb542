// The big robot as a scene runs it: a five-second stand-off with one volley a little after 2.5 s of game
// time whenever the player is inside PlayerDetectDistance, a chase once it has been hit and the player is
// beyond that distance, no more stand-offs once two gun parts are gone, and nothing at all while canShoot
// is off.
#include <gtest/gtest.h>

#include "combat/RobotScene.h"
#include "presentation/Animator.h"

namespace combattest {
namespace {

using engine::Vector3;

// The fixture opens the BigRobot scene before each test, and the table-driven tests open it again
// for every case, so no damage, waypoint or bullet setting carries over. The helpers look their
// component up on each call instead of keeping a reference, which is what lets them work after
// such a reopening.
class BigRobotTest : public RobotScene {
 protected:
  void SetUp() override { Open("BigRobot"); }
  combat::BigRobotAI& Robot() { return Get<combat::BigRobotAI>("Robot"); }
  engine::Animator& RobotAnimator() { return Get<engine::Animator>("Robot"); }
  /// Inside the robot's detection distance (7 m from where it stands).
  void PlayerInside() { PlacePlayer(Pos("Robot") + Vector3(-7, 0, 0)); }
  /// Shots grouped by the frame that fired them.
  std::vector<std::vector<Shot>> Volleys() {
    // A shot is compared with the last group alone, so the grouping relies on Shots() being in
    // firing order. Times 2.52, 2.52 and 7.54 give one group of two and one of one. The empty
    // check must come first, as back() needs a group to exist.
    std::vector<std::vector<Shot>> out;
    for (const Shot& s : Shots()) {
      if (out.empty() || out.back().front().time != s.time) out.emplace_back();
      out.back().push_back(s);
    }
    return out;
  }
};

TEST_F(BigRobotTest, AStandOffFiresOneVolleyALittleAfterTwoAndAHalfSecondsOfGameTime) {
  // An impulse of 400 N·s per bullet: the launch speed is 400 m/s over the bullet's mass.
  struct Case {
    double timeScale;
    const char* bullet;
    float speed;  // m/s
  };
  // The second case runs at half speed to show that the robot counts game time. The RunUntil
  // limits below are divided by the scale for the same reason: a limit of 3 becomes 6 when game
  // time passes half as fast.
  for (Case c : {Case{1, "RobotBullet", 400}, Case{0.5, "HeavyRobotBullet", 100}}) {  // 1 kg and 4 kg
    SCOPED_TRACE(c.timeScale);
    Open("BigRobot");
    Shots().clear();
    // Set before the player comes near, so the volley of the first stand-off already uses this
    // case's bullet.
    Robot().BulletTemplate = Template(c.bullet);
    engine::Time::SetTimeScale(c.timeScale);
    // The timing tolerances below are multiples of this step: 0.02 at full speed, 0.01 at half
    // speed.
    const double frame = 0.02 * c.timeScale;  // game seconds per frame

    PlayerInside();
    ASSERT_TRUE(RunUntil([&] { return Robot().standingOff(); }, 1));
    const double start = Now();
    EXPECT_TRUE(Agent("Robot").isStopped);
    EXPECT_FALSE(RobotAnimator().enabled()) << "the model freezes for the stand-off";

    ASSERT_TRUE(RunUntil([&] { return !Shots().empty(); }, 3 / c.timeScale));
    const double volleyAt = Now();
    EXPECT_GT(volleyAt - start, combat::BigRobotAI::kVolleyAfterSeconds);
    // A volley can come only on a frame, hence the allowance of two: with 2.5 s to wait, it must
    // fall after 2.5 and by 2.54 at full speed, or by 2.52 at half speed. The 1e-9 absorbs
    // rounding in the summed times.
    EXPECT_LE(volleyAt - start, combat::BigRobotAI::kVolleyAfterSeconds + 2 * frame + 1e-9);
    Frames(1);  // the copies report their velocity as they start
    // Taken as a copy, because Shots() grows with the second volley while this one's time is still
    // needed to measure the gap between the two.
    const std::vector<Shot> volley = Shots();
    ASSERT_EQ(volley.size(), 2u) << "one bullet per muzzle point";
    const char* muzzles[] = {"Robot/GunL/Muzzle", "Robot/GunR/Muzzle"};
    for (size_t i = 0; i < 2; ++i) {
      SCOPED_TRACE(muzzles[i]);
      engine::Transform& muzzle = At(muzzles[i]).transform();
      EXPECT_LT(glm::length(volley[i].position - muzzle.position()), 1e-3f) << "in array order, at each point";
      EXPECT_NEAR(glm::length(volley[i].velocity), c.speed, 0.5f);
      EXPECT_LT(AngleBetween(volley[i].velocity, muzzle.forward()), 0.1f);
      EXPECT_TRUE(At(std::string(muzzles[i]) + "/Flash").activeSelf());
    }
    // The wait watches the left flash alone. The right one is then read in the same frame, which
    // is what proves that both go out together.
    ASSERT_TRUE(RunUntil([&] { return !At("Robot/GunL/Muzzle/Flash").activeSelf(); }, 2 / c.timeScale));
    EXPECT_NEAR(Now() - volleyAt, combat::BigRobotAI::kMuzzleFlashSeconds, frame + 1e-9) << "game seconds";
    EXPECT_FALSE(At("Robot/GunR/Muzzle/Flash").activeSelf()) << "all flashes go out together";

    // The stand-off ends after about 5 s: the animator runs and the agent moves again...
    ASSERT_TRUE(RunUntil([&] { return !Robot().standingOff(); }, 3 / c.timeScale));
    EXPECT_NEAR(Now() - start, combat::BigRobotAI::kStandOffSeconds, 2 * frame + 1e-9);
    EXPECT_TRUE(RobotAnimator().enabled());
    EXPECT_FALSE(Agent("Robot").isStopped);
    EXPECT_EQ(Shots().size(), 2u) << "exactly one volley per stand-off";
    // ...and with the player still inside the next frame starts another, with its own volley.
    Frames(1);
    EXPECT_TRUE(Robot().standingOff());
    ASSERT_TRUE(RunUntil([&] { return Shots().size() > 2; }, 6 / c.timeScale));
    // One frame more is allowed than for the stand-off's own length, because the next stand-off
    // starts a frame after the last one ends.
    EXPECT_NEAR(Volleys().back().front().time - volley.front().time, combat::BigRobotAI::kStandOffSeconds, 3 * frame + 1e-9);
    EXPECT_EQ(Shots().size(), 4u);
  }
}

TEST_F(BigRobotTest, DuringAStandOffTheBodyFacesThePlayerAndOnlyTheFirstTwoGunsAimAboveHim) {
  PlayerInside();
  ASSERT_TRUE(RunUntil([&] { return Robot().standingOff(); }, 1));
  // One second stays well inside the five-second stand-off and ahead of its volley, so the pose is
  // read while the robot is still aiming.
  RunFor(1);
  const Vector3 player = Pos("Level/Players/Player");
  const Vector3 aim = player + Vector3(0, 2, 0);
  engine::Transform& body = At("Robot").transform();
  EXPECT_LT(AngleBetween(body.forward(), player - body.position()), 0.5f) << "the whole robot looks at the player";
  EXPECT_LT(glm::length(body.up() - engine::math::kUp), 1e-3f) << "keeping the world's up";
  for (const char* gun : {"Robot/GunL", "Robot/GunR"}) {
    engine::Transform& t = At(gun).transform();
    EXPECT_LT(AngleBetween(t.forward(), aim - t.position()), 0.5f) << gun << " aims 2 m above the player";
  }
  EXPECT_LT(AngleBetween(At("Robot/Back").transform().forward(), body.forward()), 0.01f)
      << "the third gun part is not aimed";
  // Without this the check on the third gun would prove little: if aiming barely turned a gun away
  // from the body, an aimed gun could pass it too.
  EXPECT_GT(AngleBetween(At("Robot/GunL").transform().forward(), body.forward()), 3.0f)
      << "(the aimed guns do point elsewhere than the body)";
}

TEST_F(BigRobotTest, ExactlyAtTheDetectDistanceItNeitherStandsOffNorChases) {
  const float range = Robot().PlayerDetectDistance;
  struct Case {
    float distance;
    bool attacked;
    const char* does;  // "stand-off", "chase" or "patrol"
  };
  // Both comparisons are strict: a stand-off needs a distance below the range, a chase one above
  // it and an earlier hit. At exactly the range even a robot that was hit goes on patrolling.
  const Case cases[] = {{range - 0.01f, false, "stand-off"}, {range, false, "patrol"}, {range, true, "patrol"},
                        {range + 0.01f, true, "chase"}, {range + 0.01f, false, "patrol"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.distance << (c.attacked ? " attacked" : ""));
    Open("BigRobot");
    if (c.attacked) Hit("Robot", 1);
    // Whole-metre positions on one line keep the measured distance exact.
    At("Robot").transform().SetPosition({25, 0, 0});
    PlacePlayer({25 - c.distance, 0, 0});
    // A single frame is enough for a decision; with more, the robot would walk and the distance
    // would no longer be the one placed.
    Frames(1);
    ASSERT_EQ(Robot().distanceToPlayer(), c.distance);
    const Vector3 heading = Agent("Robot").destination();
    const Vector3 waypoint = Pos("Route/WP" + std::to_string(Robot().waypointIndex()));
    // The order matters: a stand-off is ruled out first, whatever destination the agent still
    // holds. Then the destination tells a chase from a patrol, and a patrol also needs an agent
    // that is not stopped.
    const std::string does = Robot().standingOff()                                     ? "stand-off"
                             : Flat(heading, Pos("Level/Players/Player")) < 0.3f       ? "chase"
                             : Flat(heading, waypoint) < 0.3f && !Agent("Robot").isStopped ? "patrol"
                                                                                        : "something else";
    EXPECT_EQ(does, c.does);
  }
}

TEST_F(BigRobotTest, AHitFromBeyondTheDetectDistanceStartsAChaseThatEndsInAStandOff) {
  RunFor(1);
  const float range = Robot().PlayerDetectDistance;
  ASSERT_GT(Robot().distanceToPlayer(), range);
  EXPECT_LT(Flat(Agent("Robot").destination(), Pos("Route/WP0")), 0.3f) << "patrolling before the hit";

  Hit("Robot", 1);
  EXPECT_TRUE(Robot().attacking());
  EXPECT_FLOAT_EQ(Robot().Health, 49);
  Frames(1);
  EXPECT_LT(Flat(Agent("Robot").destination(), Pos("Level/Players/Player")), 0.3f) << "heading for the player";
  EXPECT_FALSE(Agent("Robot").isStopped);

  // Updated on every frame without a stand-off, this ends up as the distance on the last frame
  // before it began. Being no more than 0.2 m under the range, it shows that the robot did not
  // walk on towards the player first.
  float lastDistance = Robot().distanceToPlayer();
  ASSERT_TRUE(RunUntil([&] {
    if (!Robot().standingOff()) lastDistance = Robot().distanceToPlayer();
    return Robot().standingOff();
  }, 12));
  EXPECT_LT(Robot().distanceToPlayer(), range) << "the stand-off begins once closer than the detect distance";
  EXPECT_GT(lastDistance, range - 0.2f) << "and not before";

  // Attack never clears: after the stand-off a distant player is chased again.
  ASSERT_TRUE(RunUntil([&] { return !Robot().standingOff(); }, 6));
  // The player is moved before another frame runs, since with him still inside the range that
  // frame would start a new stand-off. No second hit is made, so the chase rests on the first.
  PlacePlayer({-20, 0, 0});
  Frames(2);
  EXPECT_LT(Flat(Agent("Robot").destination(), Vector3(-20, 0, 0)), 0.3f);
  EXPECT_FALSE(Agent("Robot").isStopped);
}

TEST_F(BigRobotTest, TwoDestroyedGunPartsDisarmItButItStillPatrolsChasesAndDies) {
  Hit("Robot/GunL", 10);
  Hit("Robot/GunR", 10);
  ASSERT_EQ(Robot().GunsDestroyedCount, 2);
  PlayerInside();
  std::vector<int> waypoints;
  // At 0.02 s a frame this is 8 s, longer than a whole stand-off, and each frame is checked so
  // that even a brief one is caught. An index is stored only when it changes, so two entries mean
  // that the robot moved on to another waypoint.
  for (int i = 0; i < 400; ++i) {
    Frames(1);
    ASSERT_FALSE(Robot().standingOff()) << "frame " << i;
    if (waypoints.empty() || waypoints.back() != Robot().waypointIndex()) waypoints.push_back(Robot().waypointIndex());
  }
  EXPECT_TRUE(Shots().empty());
  EXPECT_GE(waypoints.size(), 2u) << "it walks its route past the player";
  EXPECT_LT(Flat(Agent("Robot").destination(), Pos("Route/WP" + std::to_string(Robot().waypointIndex()))), 0.3f);

  PlacePlayer({-20, 0, 0});
  Hit("Robot", 1);
  Frames(2);
  EXPECT_LT(Flat(Agent("Robot").destination(), Vector3(-20, 0, 0)), 0.3f) << "it chases when hit";

  // The reference turns false once the object is destroyed, where a plain pointer would dangle.
  // The earlier hit left 49 health, so the next one takes it to exactly 0.
  engine::ObjectRef<engine::GameObject> robot = &At("Robot");
  Hit("Robot", 49);
  Frames(1);
  EXPECT_FALSE(robot) << "and dies normally";
  EXPECT_EQ(Manager().enemyCount, 1);
}

TEST_F(BigRobotTest, DyingInsideAStandOffEndsItAtOnceAndItsVolleyNeverComes) {
  // One death comes early in the stand-off, the other 0.1 s before the volley is due at 2.5 s.
  for (double after : {0.5, 2.4}) {
    SCOPED_TRACE(after);
    Open("BigRobot");
    Shots().clear();
    PlayerInside();
    ASSERT_TRUE(RunUntil([&] { return Robot().standingOff(); }, 1));
    RunFor(after);
    engine::ObjectRef<engine::GameObject> robot = &At("Robot");
    // Counted just before the hit and compared before any frame runs, so the routine has to stop
    // within the hit itself and not when the object is removed.
    const size_t routines = w.routineCount();
    Hit("Robot", 50);
    EXPECT_EQ(w.routineCount(), routines - 1) << "the stand-off stops with the hit that kills it";
    Frames(1);
    EXPECT_FALSE(robot) << "removed at the end of the frame";
    // Longer than a full stand-off, so a volley still pending would have shown up by now.
    RunFor(6);
    EXPECT_TRUE(Shots().empty());
    EXPECT_EQ(Manager().enemyCount, 1);
  }
}

TEST_F(BigRobotTest, WhileCanShootIsOffItDoesNothingAtAll) {
  Frames(1);
  Robot().canShoot = false;
  const int wp = Robot().waypointIndex();
  PlayerInside();
  // Three seconds would be enough for a stand-off to start and fire its volley.
  RunFor(3);
  EXPECT_FALSE(Robot().standingOff());
  EXPECT_TRUE(Shots().empty());
  EXPECT_EQ(Robot().waypointIndex(), wp);
  // The hit is still remembered while canShoot is off: once it is on again, the robot chases
  // without being hit a second time.
  Hit("Robot", 1);
  PlacePlayer({-20, 0, 0});
  RunFor(1);
  EXPECT_GT(Flat(Agent("Robot").destination(), Vector3(-20, 0, 0)), 5.0f) << "no chase either";

  Robot().canShoot = true;
  Frames(1);
  EXPECT_LT(Flat(Agent("Robot").destination(), Vector3(-20, 0, 0)), 0.3f);
}

}  // namespace
}  // namespace combattest
