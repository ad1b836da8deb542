// The route pass of `trevanix check` on the packaged first chapter, each case changing one thing of the
// scene as built: a checkpoint no walk over the navigation mesh reaches, a start off the mesh, and the
// navigation cache beside the scene made for other geometry or unreadable.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/ProgramRun.h"
#include "app/Types.h"
#include "app/check/RouteCheck.h"
#include "core/GameObject.h"
#include "core/World.h"
#include "level/GameManager.h"
#include "physics/Collider.h"
#include "scene/SceneLoader.h"
#include "scene/TypeRegistry.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;

level::GameManager& ManagerIn(const std::vector<GameObject*>& roots) {
  for (GameObject* root : roots)
    for (level::GameManager* m : root->GetComponentsInChildren<level::GameManager>(true)) return *m;
  throw std::runtime_error("no level manager in the scene");
}

/// The first walkable collider of level 0 (its ground).
GameObject& GroundOfLevel0(level::GameManager& m) {
  for (engine::Collider* c : m.Levels->transform().GetChild(0)->gameObject().GetComponentsInChildren<engine::Collider>(true))
    if (!c->isTrigger && c->Walkable) return c->gameObject();
  throw std::runtime_error("level 0 has no ground");
}

class RouteCheckTest : public apptest::ProgramRun {};

TEST_F(RouteCheckTest, NamesACheckpointNoRouteReachesAStartOffTheMeshAndAStaleOrDamagedCache) {
  app::RegisterAllTypes(engine::TypeRegistry::Global());
  const fs::path packaged = fs::path(TREVANIX_ASSETS) / "scenes";
  struct Case {
    const char* name;
    std::function<void(level::GameManager&)> change;
    std::function<void(const fs::path& cache)> cache;  // writes the cache beside the scene
    std::vector<std::string> says;                      // each warning expected; none when empty
  };
  const auto packagedCache = [&](const fs::path& to) {
    fs::copy_file(packaged / "GameplayChapter01.navmesh", to, fs::copy_options::overwrite_existing);
  };
  const Case cases[] = {
      {"as packaged", [](level::GameManager&) {}, packagedCache, {}},
      {"a checkpoint lifted out of reach",
       [](level::GameManager& m) {
         engine::Transform& cp = *m.LevelWayoints[0]->transform().GetChild(1);
         cp.SetPosition(cp.position() + engine::Vector3(0, 30, 0));
       },
       packagedCache, {"/Route/", ": position: no route reaches this checkpoint from '"}},
      {"a start far off every floor",
       [](level::GameManager& m) { m.PlayerPosition->transform().GetChild(1)->SetPosition({0, -200, 5000}); },
       packagedCache, {"GameplayChapter01.json: PlayerPosition/Start1: position: the level's start is off the navigation mesh"}},
      {"a floor moved after the bake",
       [](level::GameManager& m) {
         engine::Transform& ground = GroundOfLevel0(m).transform();
         ground.SetPosition(ground.position() + engine::Vector3(0.5f, 0, 0));
       },
       packagedCache, {"GameplayChapter01.navmesh: -: -: the navigation cache is older than its scene's walkable geometry"}},
      {"a cache that does not read", [](level::GameManager&) {},
       [](const fs::path& to) { std::ofstream(to, std::ios::binary) << "not a navigation mesh"; },
       {"GameplayChapter01.navmesh: -: -: the navigation cache does not read ("}},
      // Without a cache the game bakes at every load on purpose: nothing to say of it.
      {"no cache", [](level::GameManager&) {}, [](const fs::path&) {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = dir / c.name;
    fs::create_directories(folder);
    const fs::path scene = folder / "GameplayChapter01.json";
    fs::copy_file(packaged / "GameplayChapter01.json", scene, fs::copy_options::overwrite_existing);
    c.cache(folder / "GameplayChapter01.navmesh");
    engine::World w;
    w.SetAssetRoot(TREVANIX_ASSETS);
    engine::SceneLoader loader(w);
    engine::BuildResult built = loader.BuildSceneFile(scene.string());
    ASSERT_TRUE(built.ok());
    c.change(ManagerIn(built.roots));
    std::vector<engine::LoadError> warnings;
    app::CheckRoutes(w, built.roots, scene.string(), warnings);
    std::string all;
    for (const engine::LoadError& e : warnings) all += e.ToString() + "\n";
    EXPECT_EQ(warnings.size(), c.says.empty() ? 0u : 1u) << all;
    for (const std::string& says : c.says) EXPECT_NE(all.find(says), std::string::npos) << says << "\n" << all;
    w.DiscardHeld(built.roots);
  }
}

}  // namespace
