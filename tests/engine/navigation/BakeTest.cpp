// Baking triangles into a mesh: what is walkable (slopes, steps, headroom, walls), level-sized meshes of
// many tiles, and bad settings or triangles refused with the reason.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/navigation/NavigationScene.h"
#include "navigation/NavMesh.h"
#include "navigation/NavMeshBaker.h"

namespace navtest {
namespace {

// Bakes small hand-made triangle sets directly with NavMeshBaker, without a World, and questions
// the result through SamplePosition, FindPath and Raycast. Sets that should bake mostly come
// through here: a failure is recorded with the baker's reason but null is still returned, so
// callers must ASSERT on the mesh before using it. The refusal tests call Bake themselves and
// expect null together with an error that names the cause. An empty mesh is a valid answer and
// differs from a refusal.
std::unique_ptr<NavMesh> BakeOrFail(const TriangleSoup& soup, const NavMeshSettings& settings = {}) {
  std::string error;
  auto mesh = NavMeshBaker(settings).Bake(soup, &error);
  EXPECT_NE(mesh, nullptr) << error;
  return mesh;
}

// A ramp rising along +x from (0, 0) at the given angle, 4 m wide, 6 m long across the ground.
Soup Ramp(float degrees) {
  Soup s;
  s.Floor(-10, -5, 0, 5);
  // The 6 m are measured along the ground, not along the slope: at 20 degrees the top edge is 6 ×
  // 0.364, about 2.2 m up.
  float rise = 6 * std::tan(glm::radians(degrees));
  s.Quad({0, 0, -2}, {0, 0, 2}, {6, rise, 2}, {6, rise, -2}, {0, 1, 0});
  return s;
}

TEST(NavMeshBake, SlopesUpToTheLimitAreWalkable) {
  struct Case {
    float degrees;
    bool walkable;
  };
  // The angles keep well away from the limit, which lies between 40 and 50, as voxels make the
  // result near it uncertain.
  for (Case c : {Case{20, true}, Case{40, true}, Case{50, false}, Case{70, false}}) {
    SCOPED_TRACE(c.degrees);
    auto mesh = BakeOrFail(Ramp(c.degrees));
    ASSERT_TRUE(mesh);
    // Height of the ramp's middle, for example 1.09 m at 20 degrees. The flat floor ends 3 m away,
    // so the 0.6 m search below can only find the ramp itself.
    float y = 3 * std::tan(glm::radians(c.degrees));
    // Voxels put the surface of a steep slope up to two cells above the triangles.
    NavMeshHit hit = mesh->SamplePosition({3, y, 0}, 0.6f);
    EXPECT_EQ(hit.hit, c.walkable) << "at " << hit.position.x << ", " << hit.position.y << ", " << hit.position.z;
  }
}

TEST(NavMeshBake, StepsUpToMaxClimbJoinTheFloorAndHigherOnesDoNot) {
  struct Case {
    float step;
    NavMeshPathStatus onto;
  };
  // The box's top is the goal in every case; what changes with the step is whether the mesh joins
  // it to the floor.
  for (Case c : {Case{0.2f, NavMeshPathStatus::Complete}, Case{0.35f, NavMeshPathStatus::Complete},
                 Case{0.7f, NavMeshPathStatus::Partial}, Case{1.5f, NavMeshPathStatus::Partial}}) {
    SCOPED_TRACE(c.step);
    Soup s;
    s.Floor(-10, -10, 10, 10).Box({2, 0, -4}, {8, c.step, 4});
    auto mesh = BakeOrFail(s);
    ASSERT_TRUE(mesh);
    NavMeshPath path = mesh->FindPath({-8, 0, 0}, {5, c.step, 0});
    EXPECT_EQ(path.status, c.onto);
    ASSERT_FALSE(path.corners.empty());
    // The height of the last corner shows where the path ended: on the step, or still on the floor
    // at 0.
    EXPECT_NEAR(path.corners.back().y, c.onto == NavMeshPathStatus::Complete ? c.step : 0.0f, 0.2f);
  }
}

TEST(NavMeshBake, LowCeilingsAndWallsKeepAgentsOut) {
  Soup s;
  // A slab 1.2 m over the floor: too low to stand under; and a wall whose sides are kept clear by the radius.
  s.Floor(-10, -10, 10, 10).Box({-8, 1.2f, -8}, {-4, 1.4f, -4}).Box({2, 0, -1}, {6, 3, 1});
  auto mesh = BakeOrFail(s);
  ASSERT_TRUE(mesh);
  // The slab's top is 1.4 m up and its sides are 2 m away, so a search of 0.5 m can reach neither
  // and only the space beneath counts.
  EXPECT_FALSE(mesh->SamplePosition({-6, 0, -6}, 0.5f).hit) << "under the low slab";
  EXPECT_TRUE(mesh->SamplePosition({-6, 1.4f, -6}, 0.3f).hit) << "on top of the slab";
  // The wall's face is at z = 1, so this point is 0.3 m from it and the next one 0.8 m.
  EXPECT_FALSE(mesh->SamplePosition({4, 0, 1.3f}, 0.1f).hit) << "within the radius of the wall";
  EXPECT_TRUE(mesh->SamplePosition({4, 0, 1.8f}, 0.1f).hit) << "beyond the radius";
  NavMeshHit edge = mesh->SamplePosition({4, 0, 1.2f}, 1.0f);
  ASSERT_TRUE(edge.hit);
  // The face at z = 1 plus a radius of 0.5 m, with room for the voxel size.
  EXPECT_NEAR(edge.position.z, 1.5f, 0.3f);
}

TEST(NavMeshBake, LevelSizedGeometryBakesIntoManyTilesThatPathsCross) {
  Soup s;
  // Three 200 m levels side by side with 20 m between them, one obstacle row each.
  for (int level = 0; level < 3; ++level) {
    float x0 = static_cast<float>(level) * 220.0f;
    s.Floor(x0, 0, x0 + 200, 200);
    for (int i = 0; i < 5; ++i) {
      const float x = x0 + static_cast<float>(i * 35);
      s.Box({x + 20, 0, 90}, {x + 30, 3, 110});
    }
  }
  auto mesh = BakeOrFail(s);
  ASSERT_TRUE(mesh);
  EXPECT_GT(mesh->tileCount(), 100);
  EXPECT_NEAR(mesh->boundsMin().x, 0, 1);
  EXPECT_NEAR(mesh->boundsMax().x, 640, 1);

  NavMeshPath across = mesh->FindPath({5, 0, 5}, {195, 0, 60});
  EXPECT_EQ(across.status, NavMeshPathStatus::Complete);
  ASSERT_GE(across.corners.size(), 2u);
  EXPECT_NEAR(Flat(across.corners.back(), {195, 0, 60}), 0, 0.1f);
  // Straight over several tiles, clear of the obstacles: as long as the line between the ends.
  EXPECT_NEAR(across.Length(), glm::length(glm::vec2(190, 55)), 0.5f);

  NavMeshPath toOther = mesh->FindPath({100, 0, 50}, {300, 0, 50});
  EXPECT_EQ(toOther.status, NavMeshPathStatus::Partial) << "levels are 20 m apart";
  EXPECT_NEAR(toOther.corners.back().x, 200 - kClear, kClearSlack);
}

TEST(NavMeshBake, EmptyGeometryGivesAnEmptyMeshThatAnswersNothing) {
  // No triangles is not an error: Bake returns a mesh with no tiles, and each query reports a miss
  // or Invalid.
  auto mesh = BakeOrFail(TriangleSoup{});
  ASSERT_TRUE(mesh);
  EXPECT_TRUE(mesh->empty());
  EXPECT_EQ(mesh->tileCount(), 0);
  EXPECT_FALSE(mesh->SamplePosition({0, 0, 0}, 100).hit);
  EXPECT_EQ(mesh->FindPath({0, 0, 0}, {1, 0, 1}).status, NavMeshPathStatus::Invalid);
  EXPECT_FALSE(mesh->Raycast({0, 0, 0}, {1, 0, 1}).hit);

  Soup walls;  // only steep triangles: nothing walkable either
  // The top of the box is flat, but at 0.2 m wide nothing is left of it once the agent's radius is
  // kept clear on both sides.
  walls.Box({0, 0, 0}, {0.2f, 3, 10});
  auto none = BakeOrFail(walls);
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
}

TEST(NavMeshBake, SettingsOutOfTheirLimitsAreRefusedByName) {
  struct Case {
    const char* name;
    void (*change)(NavMeshSettings&);
  };
  // Each entry spoils one setting of an otherwise default set, and its name must appear in the
  // error. A NaN compares false with every limit, so it needs a check of its own, hence the entry
  // looking for "finite".
  const Case cases[] = {
      {"cellSize", [](NavMeshSettings& s) { s.cellSize = 0; }},
      {"cellHeight", [](NavMeshSettings& s) { s.cellHeight = 3; }},
      {"agentHeight", [](NavMeshSettings& s) { s.agentHeight = 0; }},
      {"agentHeight", [](NavMeshSettings& s) { s.agentHeight = 0.3f; }},
      {"agentMaxClimb", [](NavMeshSettings& s) { s.agentMaxClimb = 2.5f; }},
      {"agentMaxSlope", [](NavMeshSettings& s) { s.agentMaxSlope = 90; }},
      {"agentRadius", [](NavMeshSettings& s) { s.agentRadius = -1; }},
      {"tileSize", [](NavMeshSettings& s) { s.tileSize = 8; }},
      {"detailSampleDistance", [](NavMeshSettings& s) { s.detailSampleDistance = 0.1f; }},
      {"finite", [](NavMeshSettings& s) { s.agentRadius = std::nanf(""); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavMeshSettings settings;
    c.change(settings);
    std::string error;
    // The geometry is one that bakes with default settings, so only the changed setting can be the
    // cause.
    EXPECT_EQ(NavMeshBaker(settings).Bake(WalledArena(), &error), nullptr);
    EXPECT_NE(error.find(c.name), std::string::npos) << error;
  }
  EXPECT_EQ(NavMeshSettings::Default().Check(), "");
}

// One walkable triangle of 1 m at x along the ground, so the geometry spans that far.
void AddTriangleAt(TriangleSoup& t, float x) {
  int n = int(t.vertices.size());
  t.vertices.insert(t.vertices.end(), {{x, 0, 0}, {x, 0, 1}, {x + 1, 0, 1}});
  t.triangles.push_back({n, n + 1, n + 2});
}

TEST(NavMeshBake, MalformedTrianglesAreRefused) {
  struct Case {
    const char* name;
    void (*change)(TriangleSoup&);
    const char* reason;
  };
  const Case cases[] = {
      {"index past the end", [](TriangleSoup& t) { t.triangles.push_back({0, 1, int(t.vertices.size())}); },
       "names vertex"},
      {"negative index", [](TriangleSoup& t) { t.triangles.push_back({-1, 1, 2}); }, "names vertex"},
      {"infinite vertex", [](TriangleSoup& t) { t.vertices[0].y = INFINITY; }, "not a finite point"},
      {"more tiles than ids", [](TriangleSoup& t) { AddTriangleAt(t, 1e9f); }, "tiles; raise tileSize"},
      // Far enough that the tile count along x overflows an int.
      {"more tiles than an int", [](TriangleSoup& t) { AddTriangleAt(t, 1e12f); }, "tiles; raise tileSize"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TriangleSoup soup = WalledArena();
    c.change(soup);
    std::string error;
    EXPECT_EQ(NavMeshBaker().Bake(soup, &error), nullptr);
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(NavMeshBake, OneThreadOrManyBakeTheSameMesh) {
  Soup s;
  s.Floor(0, 0, 120, 120);
  for (int i = 0; i < 12; ++i) {
    const float x = static_cast<float>(i * 8), z = static_cast<float>(i * 7);
    s.Box({10.0f + x, 0, 10.0f + z}, {14.0f + x, 2, 16.0f + z});
  }
  NavMeshBaker one;
  one.SetThreads(1);
  NavMeshBaker many;
  many.SetThreads(4);
  auto a = one.Bake(s);
  auto b = many.Bake(s);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->tileCount(), b->tileCount());
  EXPECT_EQ(a->polygonCount(), b->polygonCount());
  NavMeshPath pa = a->FindPath({2, 0, 2}, {118, 0, 118});
  NavMeshPath pb = b->FindPath({2, 0, 2}, {118, 0, 118});
  ASSERT_EQ(pa.corners.size(), pb.corners.size());
  for (size_t i = 0; i < pa.corners.size(); ++i) EXPECT_EQ(pa.corners[i], pb.corners[i]);
}

}  // namespace
}  // namespace navtest
