// The World's path and point queries (for game code and the autoplay bot): paths around obstacles,
// between areas that do not meet, points near the mesh and rays along it. The mesh is baked the first
// time a query needs it.
#include <gtest/gtest.h>

#include "engine/navigation/NavigationScene.h"
#include "navigation/NavMesh.h"

namespace navtest {
namespace {

// Checks the navigation's query calls against positions worked out by hand from the soup's
// dimensions. Each test passes a soup to UseGeometry, which must come before the first query
// because that query bakes from it, then asks nav() for a path, a nearest point or a ray. No scene
// is loaded and no frame is stepped. Expected mesh edges are the floor or wall edge moved inwards
// by kClear, and gtest builds a new fixture, so a new World, for each test.
class PathQuery : public NavigationScene {};

TEST_F(PathQuery, CornersGoAroundTheWallThroughTheGap) {
  UseGeometry(WalledArena());
  EXPECT_EQ(nav().bakeCount(), 0);
  NavMeshPath path = nav().FindPath({-10, 0, 0}, {10, 0, 0});
  EXPECT_EQ(nav().bakeCount(), 1) << "the first query bakes";
  EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_NEAR(Flat(path.corners.front(), {-10, 0, 0}), 0, 0.05f);
  EXPECT_NEAR(Flat(path.corners.back(), {10, 0, 0}), 0, 0.05f);
  // The negative margin grows the wall instead of shrinking it: x -0.8 to 0.8 and z up to 6.3. The
  // mesh ends about 0.625 m from the wall, so a proper path stays outside even the grown box.
  for (size_t i = 1; i < path.corners.size(); ++i)
    EXPECT_FALSE(CrossesBox(path.corners[i - 1], path.corners[i], {-0.5f, 0, -10}, {0.5f, 3, 6}, -0.3f))
        << "segment " << i << " cuts through the wall or grazes it";
  float north = -100;
  for (Vector3 c : path.corners) north = std::max(north, c.z);
  EXPECT_GT(north, 6.3f) << "the path must round the wall's end";
  EXPECT_LT(north, 7.5f) << "and hug it, not wander";
  // Around the end of the wall: about 2 * sqrt(10^2 + 6.5^2).
  EXPECT_NEAR(path.Length(), 2 * glm::length(glm::vec2(10, 6.5f)), 1.0f);
}

TEST_F(PathQuery, BetweenAreasThatDoNotMeetThePathIsPartialAndEndsAtTheNearestEdge) {
  UseGeometry(TwoIslands());
  struct Case {
    Vector3 from, to;
    float endX;
  };
  // The facing edges run along z, so the mesh point nearest the goal lies straight across from it:
  // x = -5 - 0.625 = -5.625 from the west, at the goal's own z.
  for (Case c : {Case{{-15, 0, 0}, {15, 0, 0}, -5 - kClear}, Case{{15, 0, 3}, {-15, 0, 3}, 5 + kClear},
                 Case{{-12, 0, -8}, {12, 0, -8}, -5 - kClear}}) {
    SCOPED_TRACE(c.from.x);
    NavMeshPath path = nav().FindPath(c.from, c.to);
    EXPECT_EQ(path.status, NavMeshPathStatus::Partial);
    ASSERT_FALSE(path.corners.empty());
    EXPECT_NEAR(path.corners.back().x, c.endX, kClearSlack);
    EXPECT_NEAR(path.corners.back().z, c.to.z, 0.3f);
  }
  NavMeshPath within = nav().FindPath({-15, 0, 0}, {-8, 0, 5});
  EXPECT_EQ(within.status, NavMeshPathStatus::Complete);
}

TEST_F(PathQuery, AStartOffTheMeshOrNoMeshGivesNoPath) {
  UseGeometry(TwoIslands());
  // In the gap between the islands, 5 m above the west floor, and 30 m west of it. The goal is on
  // the mesh each time, so only the start can make the path invalid.
  for (Vector3 from : {Vector3(0, 0, 0), Vector3(-15, 5, 0), Vector3(-50, 0, 0)}) {
    NavMeshPath path = nav().FindPath(from, {-15, 0, 0});
    EXPECT_EQ(path.status, NavMeshPathStatus::Invalid) << from.x << ", " << from.y;
    EXPECT_TRUE(path.corners.empty());
  }
  UseGeometry(TriangleSoup{});
  EXPECT_TRUE(nav().Bake());
  EXPECT_EQ(nav().FindPath({-15, 0, 0}, {-8, 0, 0}).status, NavMeshPathStatus::Invalid);
  EXPECT_FALSE(nav().SamplePosition({-15, 0, 0}, 5).hit);
}

TEST_F(PathQuery, SamplePositionFindsTheNearestPointWithinReach) {
  UseGeometry(WalledArena());
  struct Case {
    Vector3 point;
    float reach;
    bool hit;
    Vector3 at;
  };
  // The mesh ends near x = 19.375, so from x = 25 it is 5.625 m away: beyond a reach of 3, within
  // 6. From x = -0.2 in the wall, the west edge (-1.125) is 0.925 m off and the east one 1.325 m.
  // Both are within 1.5, so the nearer must be chosen.
  for (Case c : {Case{{-5, 1.5f, 3}, 2, true, {-5, 0, 3}},      // above the floor
                 Case{{-5, 3, 3}, 2, false, {}},                  // too far above
                 Case{{25, 0, 0}, 3, false, {}},                  // past the floor's east edge
                 Case{{25, 0, 0}, 6, true, {20 - kClear, 0, 0}},  // ... within reach
                 Case{{-0.2f, 0, -3}, 1.5f, true, {-0.5f - kClear, 0, -3}},  // inside the wall: west side nearer
                 Case{{0.2f, 0, -3}, 1.5f, true, {0.5f + kClear, 0, -3}}}) {  // ... or its east side
    SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y << ", " << c.point.z);
    NavMeshHit hit = nav().SamplePosition(c.point, c.reach);
    ASSERT_EQ(hit.hit, c.hit);
    if (!c.hit) continue;
    EXPECT_NEAR(hit.position.x, c.at.x, kClearSlack);
    EXPECT_NEAR(hit.position.y, c.at.y, 0.15f);
    EXPECT_NEAR(hit.position.z, c.at.z, kClearSlack);
    EXPECT_NEAR(hit.distance, math::Distance(c.point, hit.position), 1e-4f);
  }
}

TEST_F(PathQuery, RaycastStopsAtTheWallAndRunsFreeInTheOpen) {
  UseGeometry(WalledArena());
  NavMeshHit blocked = nav().Raycast({-10, 0, 0}, {10, 0, 0});
  EXPECT_TRUE(blocked.hit);
  EXPECT_NEAR(blocked.position.x, -0.5f - kClear, kClearSlack);
  EXPECT_NEAR(blocked.normal.x, -1.0f, 0.05f);
  EXPECT_NEAR(blocked.distance, 9.5f - kClear, kClearSlack);

  NavMeshHit open = nav().Raycast({-10, 0, 8}, {10, 0, 8});
  EXPECT_FALSE(open.hit) << "the gap at the north end lets it through";
  EXPECT_NEAR(open.position.x, 10, 0.05f);
  EXPECT_EQ(open.normal, Vector3(0));

  // A free ray also reports no hit, so hit alone does not tell an open way from a start that is
  // off the mesh.
  EXPECT_FALSE(nav().Raycast({-10, 5, 0}, {-5, 5, 0}).hit) << "a start off the mesh hits nothing";
}

}  // namespace
}  // namespace navtest
