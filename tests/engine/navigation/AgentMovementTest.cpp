// Agents walking a running World: around a wall to their destination and braking at the stopping
// distance, stopping and resuming, destinations off the mesh, warps and teleports, rotation and base
// offset, and game time (time scale 0 freezes them).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/navigation/NavigationScene.h"

namespace navtest {
namespace {

// Walks agents through a stepped World and compares where they end up, how fast they move and what
// their path properties report. A request is only taken up as frames run, so tests step with
// Frames() or w.Step(), or wait with Settle() for the agent to come to rest, before they read the
// outcome. Loops that need a fresh scene call w.Clear() and lay the geometry again, while the warp
// test carries one agent from case to case on purpose.
class AgentMovement : public NavigationScene {};

// These corners have to agree with the wall WalledArena() builds, because the crossing check looks
// at this box and not at the geometry. The wall's north end at z = 6 is also the limit used to
// tell that an agent went round it.
const Vector3 kWallLo{-0.5f, 0, -10}, kWallHi{0.5f, 3, 6};

TEST_F(AgentMovement, ReachesTheDestinationAroundTheWallAndStopsAtItsStoppingDistance) {
  for (float stopping : {0.0f, 1.5f, 4.0f}) {
    SCOPED_TRACE(stopping);
    w.Clear();
    UseGeometry(WalledArena());
    NavMeshAgent& a = MakeAgent("Runner", {-10, 0, 0});
    a.stoppingDistance = stopping;
    const Vector3 goal{10, 0, 0};
    ASSERT_TRUE(a.SetDestination(goal));
    EXPECT_TRUE(a.pathPending());
    // While the path is pending the distance is infinite, so a test such as remainingDistance <=
    // stoppingDistance cannot report arrival before the path is known.
    EXPECT_EQ(a.remainingDistance(), std::numeric_limits<float>::infinity());
    float north = -100;
    Vector3 last = Pos(a);
    bool throughWall = false;
    // Runs as the agent walks and passes the previous and the present position together, so the
    // movement between two frames is checked against the wall and not only the points.
    ASSERT_TRUE(Settle(a, 30, [&](int) {
      Vector3 p = Pos(a);
      north = std::max(north, p.z);
      throughWall = throughWall || CrossesBox(last, p, kWallLo, kWallHi, 0);
      last = p;
    }));
    EXPECT_FALSE(throughWall);
    EXPECT_GT(north, 6.0f) << "went round the wall's end";
    EXPECT_NEAR(Flat(Pos(a), goal), stopping, 0.35f);
    EXPECT_NEAR(Pos(a).y, 0, 0.15f);
    EXPECT_TRUE(a.hasPath());
    EXPECT_FALSE(a.pathPending());
    EXPECT_EQ(a.pathStatus(), NavMeshPathStatus::Complete);
    // Remaining distance can be compared with the straight distance because the last leg, from the
    // wall's end to the goal, is straight and longer than the largest stopping distance of 4 m.
    EXPECT_NEAR(a.remainingDistance(), stopping, 0.35f);
    EXPECT_NEAR(Flat(a.destination(), goal), 0, 0.05f);
    // Arrived agents stay put.
    Vector3 settled = Pos(a);
    Frames(60);
    EXPECT_LT(Flat(Pos(a), settled), 0.02f);
  }
}

TEST_F(AgentMovement, AskedEveryFrameForAMovingTargetItCatchesItRoundTheWalls) {
  Soup s;
  // The first wall is open only north of z = 10 and the second only south of z = -10, so the
  // chaser has to weave through both gaps.
  s.Floor(-30, -15, 30, 15).Box({-10.5f, 0, -15}, {-9.5f, 3, 10}).Box({9.5f, 0, -10}, {10.5f, 3, 15});
  UseGeometry(s);
  NavMeshAgent& chaser = MakeAgent("Chaser", {-25, 0, 0});
  chaser.speed = 6;
  chaser.stoppingDistance = 1;
  float closest = 1000;
  for (int frame = 0; frame < 60 * 30; ++frame) {
    // At its quickest the target moves 12 / 90 * 60 = 8 m/s, faster than the chaser's 6, so the
    // gap can open again after a catch. That is why the closest approach over the run is kept, not
    // the last distance.
    Vector3 target{25, 0, 12 * std::sin(static_cast<float>(frame) / 90.0f)};  // paces north and south past the second wall
    chaser.SetDestination(target);
    w.Step(1.0 / 60);
    closest = std::min(closest, Flat(Pos(chaser), target));
  }
  EXPECT_LT(closest, 1.6f) << "caught up with the target";
}

TEST_F(AgentMovement, AskedEveryFrameForTheSamePointItArrivesAndReadsAsArrived) {
  UseGeometry(WalledArena());
  NavMeshAgent& a = MakeAgent("Runner", {-15, 0, -8});
  a.stoppingDistance = 2;
  const Vector3 goal{-15, 0, 8};
  int arrivedFrames = 0;
  Vector3 at{0};
  for (int frame = 0; frame < 60 * 10; ++frame) {
    // Asking again for the same point must not leave the path pending each time, or the arrival
    // test below would never pass.
    a.SetDestination(goal);
    // The usual arrival test, made right after asking.
    if (!a.pathPending() && a.remainingDistance() <= a.stoppingDistance) {
      // The count is zero only on the first arrival, so this keeps the place where the agent first
      // read as arrived.
      if (arrivedFrames++ == 0) at = Pos(a);
    }
    w.Step(1.0 / 60);
  }
  // The walk is 16 - 2 = 14 m, or 4 s at 3.5 m/s plus speeding up and braking. About 5 of the 10 s
  // remain, some 300 frames against the 240 asked for.
  EXPECT_GT(arrivedFrames, 60 * 4) << "arrived after about 5 s and stayed so";
  EXPECT_NEAR(Flat(Pos(a), goal), 2, 0.35f);
  EXPECT_LT(Flat(Pos(a), at), 0.3f) << "and stands still there";
}

TEST_F(AgentMovement, StopBrakesToAStandstillAndResumeWalksOnToTheSameDestination) {
  UseGeometry(WalledArena());
  NavMeshAgent& a = MakeAgent("Runner", {-15, 0, -8});
  const Vector3 goal{-15, 0, 8};
  a.SetDestination(goal);
  Frames(60);
  ASSERT_GT(glm::length(a.velocity()), 3.0f) << "walking at full speed";
  a.isStopped = true;
  Frames(45);  // 3.5 m/s at 8 m/s² takes under half a second to stop
  EXPECT_LT(glm::length(a.velocity()), 0.01f);
  Vector3 held = Pos(a);
  Frames(60);
  EXPECT_LT(Flat(Pos(a), held), 0.01f);
  EXPECT_TRUE(a.hasPath()) << "stopping keeps the path";
  EXPECT_NEAR(Flat(a.destination(), goal), 0, 0.05f);
  EXPECT_NEAR(a.remainingDistance(), Flat(held, goal), 0.1f);

  // No new SetDestination here: the agent must walk on with the path it kept.
  a.isStopped = false;
  Frames(10);
  EXPECT_GT(glm::length(a.velocity()), 0.5f) << "moving again";
  ASSERT_TRUE(Settle(a, 20));
  EXPECT_LT(Flat(Pos(a), goal), 0.15f);
}

TEST_F(AgentMovement, ResetPathDropsTheDestinationAndTheAgentStops) {
  UseGeometry(WalledArena());
  NavMeshAgent& a = MakeAgent("Runner", {-15, 0, -8});
  a.SetDestination({-15, 0, 8});
  Frames(60);
  a.ResetPath();
  EXPECT_FALSE(a.hasPath());
  EXPECT_EQ(a.remainingDistance(), 0);
  ASSERT_TRUE(Settle(a, 5));
  // One second at 3.5 m/s brings it to z = -4.5 at most, and braking at 8 m/s² adds about 0.8 m,
  // so it rests well south of 0.
  EXPECT_LT(Pos(a).z, 0) << "stopped short of the old destination";
}

TEST_F(AgentMovement, ADestinationOffTheMeshLeadsToTheReachablePointNearestToIt) {
  struct Case {
    const char* what;
    Vector3 asked;
    Vector3 reached;
  };
  // The point inside the wall is 0.3 m from the west face and 0.7 m from the east one, so the west
  // side is the nearest. Expected points lie kClear inside the edges, since the mesh keeps that
  // far from them.
  for (Case c : {Case{"past the west edge", {-30, 0, 0}, {-20 + kClear, 0, 0}},
                 Case{"high above the floor", {-10, 8, 4}, {-10, 0, 4}},
                 Case{"far off beyond a corner", {-100, 0, -100}, {-20 + kClear, 0, -10 + kClear}},
                 Case{"inside the wall", {-0.2f, 0, -3}, {-0.5f - kClear, 0, -3}}}) {
    SCOPED_TRACE(c.what);
    w.Clear();
    UseGeometry(WalledArena());
    NavMeshAgent& a = MakeAgent("Runner", {-15, 0, 0});
    ASSERT_TRUE(a.SetDestination(c.asked));
    ASSERT_TRUE(Settle(a, 30));
    EXPECT_LT(Flat(Pos(a), c.reached), 2 * kClearSlack) << Pos(a).x << ", " << Pos(a).z;
    EXPECT_LT(Flat(a.destination(), c.reached), 1.5f * kClearSlack) << "destination reads the mesh point";
    // The path counts as complete because the destination itself was moved onto the mesh. A goal
    // on a separate island stays where it is and gives Partial instead.
    EXPECT_EQ(a.pathStatus(), NavMeshPathStatus::Complete);
  }
}

TEST_F(AgentMovement, ADestinationInAnotherAreaEndsAtTheNearestEdgeOfItsOwn) {
  UseGeometry(TwoIslands());
  NavMeshAgent& a = MakeAgent("Runner", {-15, 0, 2});
  a.SetDestination({15, 0, 2});
  ASSERT_TRUE(Settle(a, 30));
  EXPECT_NEAR(Pos(a).x, -5 - kClear, 2 * kClearSlack);
  EXPECT_NEAR(Pos(a).z, 2, 0.4f);
  EXPECT_TRUE(a.hasPath());
  EXPECT_EQ(a.pathStatus(), NavMeshPathStatus::Partial);
}

TEST_F(AgentMovement, WarpMovesAtOnceToTheMeshAndDropsThePath) {
  UseGeometry(WalledArena());
  NavMeshAgent& a = MakeAgent("Runner", {-15, 0, -8});
  a.SetDestination({-15, 0, 8});
  Frames(30);
  struct Case {
    Vector3 to;
    bool ok;
    Vector3 at;  // where it stands afterwards
  };
  Vector3 before = Pos(a);
  const Vector3 byWall{-0.5f - kClear, 0, -3};
  // The order matters: both refused warps must leave the agent where the second case put it, so
  // they expect byWall again.
  for (Case c : {Case{{-5, 0.5f, 5}, true, {-5, 0, 5}}, Case{{-0.2f, 0, -3}, true, byWall},
                 Case{{-50, 0, 0}, false, byWall}, Case{{-10, 6, 0}, false, byWall}}) {
    SCOPED_TRACE(testing::Message() << c.to.x << ", " << c.to.y << ", " << c.to.z);
    EXPECT_EQ(a.Warp(c.to), c.ok);
    EXPECT_LT(Flat(Pos(a), c.at), 0.3f) << "at once, before any frame";
    EXPECT_NEAR(Pos(a).y, 0, 0.15f);
    EXPECT_FALSE(a.hasPath());
    Frames(20);
    EXPECT_LT(Flat(Pos(a), c.at), 0.3f) << "and stays there";
  }
  EXPECT_GT(Flat(before, Pos(a)), 5);
  a.SetDestination({-15, 0, 8});
  ASSERT_TRUE(Settle(a, 20));
  EXPECT_LT(Flat(Pos(a), {-15, 0, 8}), 0.15f) << "walks on from where it was warped";
}

TEST_F(AgentMovement, MovingTheObjectByHandPutsTheAgentThereAndItWalksOn) {
  UseGeometry(WalledArena());
  NavMeshAgent& a = MakeAgent("Runner", {-15, 0, -8});
  const Vector3 goal{-15, 0, 8};
  a.SetDestination(goal);
  Frames(30);
  a.gameObject().transform().SetPosition({-5, 0, -8});
  Frames(1);
  // The agent may already have started walking during that frame, hence the wider tolerance.
  EXPECT_LT(Flat(Pos(a), {-5, 0, -8}), 0.2f);
  ASSERT_TRUE(Settle(a, 20));
  EXPECT_LT(Flat(Pos(a), goal), 0.15f) << "kept its destination";
}

TEST_F(AgentMovement, TurningTheObjectByHandEveryFrameDoesNotHoldItBack) {
  UseGeometry(WalledArena());
  NavMeshAgent& turned = MakeAgent("Aimer", {-16, 0, -8});
  NavMeshAgent& plain = MakeAgent("Plain", {-12, 0, -8});
  // Otherwise the agent would turn itself towards its motion and compete with the LookAt below.
  turned.updateRotation = false;
  turned.SetDestination({-16, 0, 8});
  plain.SetDestination({-12, 0, 8});
  for (int frame = 0; frame < 120; ++frame) {
    turned.gameObject().transform().LookAt({0, 0, 0});  // aiming at something while walking
    w.Step(1.0 / 60);
  }
  EXPECT_NEAR(Pos(turned).z, Pos(plain).z, 0.05f) << "as far along as the one left alone";
  // Needed beside the comparison above, which two agents that both stood still would also pass.
  EXPECT_GT(Pos(turned).z, -4) << "walked about 6 m in 2 s";
}

TEST_F(AgentMovement, TurnsTowardsItsMotionAtItsAngularSpeedAndStandsAtItsBaseOffset) {
  struct Case {
    bool updateRotation;
    float angularSpeed;
    float maxTurnAfterHalfSecond;  // degrees
  };
  // In half a second 720 degrees/s covers the whole quarter turn, and 60 degrees/s covers 30. With
  // updateRotation off the object must keep the rotation it was given.
  for (Case c : {Case{true, 720, 90}, Case{true, 60, 31}, Case{false, 720, 0}}) {
    SCOPED_TRACE(testing::Message() << c.updateRotation << " " << c.angularSpeed);
    w.Clear();
    UseGeometry(WalledArena());
    NavMeshAgent& a = MakeAgent("Runner", {-15, 0, 0});
    a.baseOffset = 1;
    a.updateRotation = c.updateRotation;
    a.angularSpeed = c.angularSpeed;
    a.SetDestination({-15, 0, 8});  // north is +z, the object faces +z already: turn it to face east
    // Set before the first frame, so the agent starts a quarter turn away from its motion and all
    // of its turning is measured.
    a.gameObject().transform().SetRotation(math::Euler(0, 90, 0));
    Frames(30);
    Quaternion start = math::Euler(0, 90, 0);
    float turned = math::Angle(start, a.gameObject().transform().rotation());
    EXPECT_LE(turned, c.maxTurnAfterHalfSecond + 1);
    if (c.updateRotation && c.angularSpeed >= 720) {
      EXPECT_GT(glm::dot(a.gameObject().transform().forward(), math::kForward), 0.98f) << "faces its motion";
    } else if (c.updateRotation) {
      EXPECT_GT(turned, 20) << "turning, at its own pace";
    }
    EXPECT_NEAR(Pos(a).y, 1, 0.15f) << "standing baseOffset above the mesh";
    ASSERT_TRUE(Settle(a, 10));
    EXPECT_LT(Flat(Pos(a), {-15, 0, 8}), 0.15f);
  }
}

TEST_F(AgentMovement, TimeScaleZeroFreezesAgentsAndSlowMotionSlowsThem) {
  UseGeometry(WalledArena());
  NavMeshAgent& a = MakeAgent("A", {-15, 0, -8});
  NavMeshAgent& b = MakeAgent("B", {-10, 0, -8});
  a.SetDestination({-15, 0, 8});
  b.SetDestination({-10, 0, 8});
  Frames(30);
  w.clock().timeScale = 0;
  Vector3 pa = Pos(a), pb = Pos(b);
  Frames(120);
  // Exact equality, because with no game time passing not even a small drift is allowed.
  EXPECT_EQ(Pos(a), pa);
  EXPECT_EQ(Pos(b), pb);
  EXPECT_TRUE(a.hasPath());

  w.clock().timeScale = 1;
  Frames(30);  // full speed by now
  Vector3 from = Pos(a);
  Frames(30);
  float full = Flat(from, Pos(a));
  w.clock().timeScale = 0.5;
  from = Pos(a);
  Frames(30);
  float slow = Flat(from, Pos(a));
  EXPECT_NEAR(full, 3.5f * 0.5f, 0.1f);
  // Both stretches last 30 frames, so half the time scale gives half the game time: about 0.875 m
  // against 1.75 m.
  EXPECT_NEAR(slow, full / 2, 0.1f);
}

}  // namespace
}  // namespace navtest
