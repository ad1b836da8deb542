// The mesh kept beside a scene: a later load of the unchanged scene reads it instead of baking, other
// geometry or settings bake again and replace it, and a damaged file or an unwritable folder costs only
// the cache, never the navigation.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/navigation/NavigationScene.h"
#include "engine/storage/TempFolder.h"
#include "navigation/NavMesh.h"
#include "physics/PhysicsTypes.h"

namespace navtest {
namespace {

// Loads the Arena scene repeatedly and tells from bakeCount and cacheLoads whether its mesh was
// baked or read from disk. The fixture's own World loads first and leaves Arena.navmesh in the
// folder; each Run is a separate World that then meets that file, possibly with other settings or
// damaged bytes. The last test points the cache at a place that cannot exist and checks that
// agents still walk.
class NavMeshCacheTest : public NavigationScene {
 protected:
  NavMeshCacheTest() {
    // The registry is global, so the Worlds made by Run need no registration of their own.
    RegisterPhysicsTypes(TypeRegistry::Global());
    nav().SetCacheFolder(folder.path().string());
  }

  // A World of its own (a later run of the game) loading the Arena with the same cache folder.
  struct Run {
    // Folder and settings have to be in place before LoadSceneNow, since loading the scene is what
    // reads or bakes the mesh.
    explicit Run(const std::string& cache, const NavMeshSettings& settings = {}) {
      world.SetAssetRoot(TREVANIX_TEST_DATA "/navigation");
      NavigationSystem::Of(world).SetCacheFolder(cache);
      NavigationSystem::Of(world).SetSettings(settings);
      loaded = SceneManager::Of(world).LoadSceneNow("Arena");
    }
    NavigationSystem& nav() { return NavigationSystem::Of(world); }
    World world;
    bool loaded = false;
  };

  std::filesystem::path File() const { return folder / "Arena.navmesh"; }

  // Belongs to the fixture, which gtest builds anew for every test, so none of them finds a file
  // left by another.
  engine::test::TempFolder folder;
};

TEST_F(NavMeshCacheTest, ALaterLoadOfTheUnchangedSceneReadsTheMeshInsteadOfBaking) {
  Load("Arena");
  EXPECT_EQ(nav().bakeCount(), 1);
  EXPECT_EQ(nav().cacheLoads(), 0);
  ASSERT_TRUE(std::filesystem::exists(File()));
  const int polygons = nav().navMesh()->polygonCount();

  Run later(folder.path().string());
  ASSERT_TRUE(later.loaded);
  EXPECT_EQ(later.nav().bakeCount(), 0);
  EXPECT_EQ(later.nav().cacheLoads(), 1);
  EXPECT_EQ(later.nav().navMesh()->polygonCount(), polygons);
  // Agents must join a mesh read from disk just as they join a baked one.
  EXPECT_EQ(later.nav().crowdSize(), 2);
  NavMeshAgent& runner = *later.world.FindByPath("Agents/Runner")->GetComponent<NavMeshAgent>();
  runner.SetDestination({10, 0, 0});
  for (int i = 0; i < 60 * 15; ++i) later.world.Step(1.0 / 60);
  EXPECT_NEAR(Flat(runner.gameObject().transform().position(), {10, 0, 0}), 1, 0.35f)
      << "walked round the wall on the loaded mesh";
}

TEST_F(NavMeshCacheTest, OtherSettingsOrGeometryBakeAgainAndReplaceTheFile) {
  Load("Arena");
  std::string first = engine::test::ReadBytes(File());

  NavMeshSettings wider;
  wider.agentRadius = 0.75f;
  Run other(folder.path().string(), wider);
  ASSERT_TRUE(other.loaded);
  EXPECT_EQ(other.nav().bakeCount(), 1) << "other settings";
  EXPECT_EQ(other.nav().cacheLoads(), 0);
  EXPECT_NE(engine::test::ReadBytes(File()), first) << "the file now holds the new mesh";
  // With the wall's face at x = -0.5 this point is 0.625 m away: free for a radius of 0.5 but not
  // for 0.75, and the 0.1 m search does not reach the new edge at -1.25.
  EXPECT_FALSE(other.nav().SamplePosition({-1.125f, 0, -3}, 0.1f).hit) << "baked for the wider agent";

  // Uses the same wide settings as the file now holds, so the load reads it; only the wall moved
  // afterwards can cause the one bake.
  Run moved(folder.path().string(), wider);
  moved.world.FindByPath("Level/Wall")->transform().SetPosition({0, 1.5f, 2});
  EXPECT_TRUE(moved.nav().Bake());
  EXPECT_EQ(moved.nav().cacheLoads(), 1) << "the scene as loaded matched the file";
  EXPECT_EQ(moved.nav().bakeCount(), 1) << "the moved wall did not";
}

TEST_F(NavMeshCacheTest, ADamagedFileIsReportedAndReplacedByABake) {
  Load("Arena");
  const std::string good = engine::test::ReadBytes(File());
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string flipped = good;
  // XOR with a non-zero value is sure to change the byte while the file keeps its length, so
  // checking the size would not notice it.
  flipped[flipped.size() / 2] ^= 0x5a;
  std::string foreign = good;
  foreign[0] = 'X';
  for (const Case& c : {Case{"empty", ""}, Case{"cut in half", good.substr(0, good.size() / 2)},
                        Case{"a byte changed", flipped}, Case{"not ours", foreign},
                        Case{"trailing bytes", good + "junk"}}) {
    SCOPED_TRACE(c.what);
    engine::test::WriteBytes(File(), c.bytes);
    // Cleared for each case, so the count below covers this Run alone.
    log.Clear();
    Run damaged(folder.path().string());
    ASSERT_TRUE(damaged.loaded);
    EXPECT_EQ(damaged.nav().bakeCount(), 1);
    EXPECT_EQ(log.Count("Navigation cache"), 1) << "one warning naming the file";
    EXPECT_EQ(damaged.nav().crowdSize(), 2);
    // Relies on baking being repeatable byte for byte, and shows that the next case starts from a
    // whole file again.
    EXPECT_EQ(engine::test::ReadBytes(File()), good) << "rewritten whole";
  }
}

TEST_F(NavMeshCacheTest, AFolderThatCannotBeWrittenCostsOnlyTheCache) {
  engine::test::WriteBytes(folder / "plain-file", "x");
  // A folder cannot be created beneath a regular file, whatever rights the user running the test
  // has. Set before Load, it replaces the folder chosen in the constructor.
  nav().SetCacheFolder((folder / "plain-file" / "meshes").string());
  Load("Arena");
  EXPECT_EQ(log.Count("Navigation mesh not cached"), 1);
  NavMeshAgent& runner = AgentAt("Agents/Runner");
  runner.SetDestination({-10, 0, 8});
  ASSERT_TRUE(Settle(runner, 10));
  EXPECT_NEAR(Flat(Pos(runner), {-10, 0, 8}), 1, 0.35f);
}

}  // namespace
}  // namespace navtest
