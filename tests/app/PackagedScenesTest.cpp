// The packaged gameplay scenes hold together as chapters: enough levels, every enemy kind in each
// chapter and a strength that rises along it, every checkpoint's group size the number of deaths its
// group reports (and the load check refusing a size that is not), each character able to earn the
// second star and carrying the guns in the gun screen's order, third-star limits that leave room for the
// objective's typing and the route, levels that lie apart, a navigation mesh cached beside each scene,
// and a main menu that offers every level of each chapter.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Types.h"
#include "combat/BarrierDamageController.h"
#include "combat/BigRobotAI.h"
#include "combat/CenteralizedEnemyController.h"
#include "combat/DroneAI.h"
#include "combat/GunController.h"
#include "combat/InvisibleEnemyAI.h"
#include "combat/LazerHandler.h"
#include "combat/MinesController.h"
#include "combat/SuicideBomberAI.h"
#include "core/ObjectRef.h"
#include "core/World.h"
#include "frontend/ChapterSelectionController.h"
#include "frontend/EpisodeSelectionController.h"
#include "level/CheckpointActionsController.h"
#include "level/GameManager.h"
#include "level/Utf16Text.h"
#include "navigation/NavigationSystem.h"
#include "physics/BoxCollider.h"
#include "scene/AssetLibrary.h"
#include "scene/Prefab.h"
#include "scene/SceneLoader.h"
#include "scene/SceneManager.h"
#include "scene/TypeRegistry.h"
#include "shooter/CharacterHealth.h"
#include "shooter/CharacterMotor.h"
#include "shooter/CharacterWeapons.h"
#include "shooter/Gun.h"
#include "shooter/HitRecord.h"
#include "storage/SavedState.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

namespace {

using engine::GameObject;
using engine::Json;

struct Chapter {
  std::string scene;
  int minLevels;
};
// The first chapter's level 4 unlocks the second; the second's level 8 carries the alert image.
const std::vector<Chapter> kChapters = {{"GameplayChapter01", 5}, {"GameplayChapter02", 9}};

class PackagedScenesTest : public ::testing::Test {
 protected:
  PackagedScenesTest() { app::RegisterAllTypes(engine::TypeRegistry::Global()); }

  /// A new World with the scene loaded on level 0 and the given selections saved.
  level::GameManager& Open(const std::string& scene, int player = 0, int gun = 0, const std::string& navCache = "") {
    world_.reset();
    world_ = std::make_unique<engine::World>();
    world_->SetAssetRoot(TREVANIX_ASSETS);
    world_->savedState().SetInt("SelectedPlayer", player);
    world_->savedState().SetInt("SelectedGun", gun);
    if (!navCache.empty()) engine::NavigationSystem::Of(*world_).SetCacheFolder(navCache);
    EXPECT_TRUE(engine::SceneManager::Of(*world_).LoadSceneNow(scene)) << scene;
    level::GameManager* manager = level::GameManager::Statics(*world_).instance;
    if (!manager) throw std::runtime_error("no level manager is active in " + scene);
    return *manager;
  }
  engine::World& w() { return *world_; }

  std::unique_ptr<engine::World> world_;
};

/// Enemies whose death reaches CountDeadEnemies: drones, big robots, invisible gunners, central
/// controllers (not their turrets) and kit characters tagged "Enemy".
int CountedEnemies(const GameObject& root) {
  int n = int(root.GetComponentsInChildren<combat::DroneAI>(true).size() +
              root.GetComponentsInChildren<combat::BigRobotAI>(true).size() +
              root.GetComponentsInChildren<combat::InvisibleEnemyAI>(true).size() +
              root.GetComponentsInChildren<combat::CenteralizedEnemyController>(true).size());
  for (const shooter::CharacterMotor* m : root.GetComponentsInChildren<shooter::CharacterMotor>(true))
    n += m->gameObject().CompareTag("Enemy");
  return n;
}

template <class T>
float HealthOf(const GameObject& root) {
  float sum = 0;
  for (const T* e : root.GetComponentsInChildren<T>(true)) sum += e->Health;
  return sum;
}

/// The health a kind's template gives it, read from the template file.
float TemplateHealth(const std::string& templateName, const std::string& type) {
  std::ifstream in(std::string(TREVANIX_ASSETS) + "/templates/" + templateName + ".json");
  const Json t = Json::parse(in);
  std::vector<const Json*> open = {&t};
  while (!open.empty()) {
    const Json& o = *open.back();
    open.pop_back();
    if (o.contains("components"))
      for (const Json& c : o["components"])
        if (c["type"] == type) return c.at("fields").at("Health").get<float>();
    if (o.contains("children"))
      for (const Json& child : o["children"]) open.push_back(&child);
  }
  throw std::runtime_error("no " + type + " in template " + templateName);
}

template <class T>
void AddToughness(const GameObject& level, const char* templateName, const char* type, float& sum, int& count) {
  const float base = TemplateHealth(templateName, type);
  for (const T* e : level.GetComponentsInChildren<T>(true)) {
    sum += e->Health / base;
    ++count;
  }
}

/// How tough a level's enemies are: their health over the health their templates give them, on average.
float Toughness(const GameObject& level) {
  float sum = 0;
  int count = 0;
  AddToughness<combat::DroneAI>(level, "Drone", "DroneAI", sum, count);
  AddToughness<combat::BigRobotAI>(level, "BigRobot", "BigRobotAI", sum, count);
  AddToughness<combat::InvisibleEnemyAI>(level, "InvisibleGunner", "InvisibleEnemyAI", sum, count);
  AddToughness<combat::SuicideBomberAI>(level, "SuicideBomber", "SuicideBomberAI", sum, count);
  AddToughness<combat::GunController>(level, "Turret", "GunController", sum, count);
  AddToughness<combat::CenteralizedEnemyController>(level, "ControlCore", "CenteralizedEnemyController", sum, count);
  return count ? sum / float(count) : 0;
}

const GameObject& LevelRoot(const level::GameManager& m, int i) { return m.Levels->transform().GetChild(i)->gameObject(); }

TEST_F(PackagedScenesTest, EachChapterHasItsLevelsEveryEnemyKindAndTougherEnemiesLevelByLevel) {
  for (const Chapter& chapter : kChapters) {
    SCOPED_TRACE(chapter.scene);
    level::GameManager& m = Open(chapter.scene);
    ASSERT_GE(m.levelCount(), chapter.minLevels);
    const GameObject& levels = *m.Levels;
    EXPECT_FALSE(levels.GetComponentsInChildren<combat::DroneAI>(true).empty()) << "drones";
    EXPECT_FALSE(levels.GetComponentsInChildren<combat::BigRobotAI>(true).empty()) << "big robots";
    EXPECT_FALSE(levels.GetComponentsInChildren<combat::InvisibleEnemyAI>(true).empty()) << "invisible enemies";
    EXPECT_FALSE(levels.GetComponentsInChildren<combat::SuicideBomberAI>(true).empty()) << "suicide bombers";
    EXPECT_FALSE(levels.GetComponentsInChildren<combat::MinesController>(true).empty()) << "mines";
    EXPECT_FALSE(levels.GetComponentsInChildren<combat::GunController>(true).empty()) << "turrets";
    EXPECT_FALSE(levels.GetComponentsInChildren<combat::CenteralizedEnemyController>(true).empty()) << "controllers";
    EXPECT_FALSE(levels.GetComponentsInChildren<combat::LazerHandler>(true).empty()) << "lasers";
    EXPECT_FALSE(levels.GetComponentsInChildren<combat::BarrierDamageController>(true).empty()) << "barriers";
    // The enemies of each level are at least as tough as those of the level before.
    float before = 0;
    for (int i = 0; i < m.levelCount(); ++i) {
      const float toughness = Toughness(LevelRoot(m, i));
      EXPECT_GE(toughness, before - 0.005f) << "level " << i << "'s enemies are weaker than level " << i - 1 << "'s";
      before = toughness;
    }
    // The chapter's last level is built around a central controller and the turrets it commands.
    const GameObject& last = LevelRoot(m, m.levelCount() - 1);
    const auto cores = last.GetComponentsInChildren<combat::CenteralizedEnemyController>(true);
    ASSERT_EQ(cores.size(), 1u) << "one controller in the chapter's last level";
    EXPECT_GE(cores[0]->Guns.size(), 3u) << "its turrets";
  }
}

// A core's health bar is a strip across the top of the screen, clear of the view (an image without a
// rectangle of its own would cover the whole screen).
TEST_F(PackagedScenesTest, ACoresHealthBarIsAStripAtTheTopOfTheScreen) {
  for (const Chapter& chapter : kChapters) {
    level::GameManager& m = Open(chapter.scene);
    const auto cores = m.Levels->GetComponentsInChildren<combat::CenteralizedEnemyController>(true);
    ASSERT_FALSE(cores.empty()) << chapter.scene;
    for (const combat::CenteralizedEnemyController* core : cores) {
      SCOPED_TRACE(chapter.scene + " " + core->gameObject().name());
      const engine::Image* bar = core->HealthBar.get();
      ASSERT_NE(bar, nullptr);
      const auto* rect = bar->GetComponent<engine::RectTransform>();
      ASSERT_NE(rect, nullptr) << "a bar with no rectangle of its own fills the screen";
      const engine::Canvas* canvas = rect->canvas();
      ASSERT_NE(canvas, nullptr);
      // Anchored at the top edge, a fixed size: at most half the canvas wide and a twentieth high.
      EXPECT_EQ(rect->anchorMin, rect->anchorMax) << "stretched with the screen";
      EXPECT_EQ(rect->anchorMin.y, 1.0f) << "at the top";
      EXPECT_LE(rect->sizeDelta.x, canvas->referenceResolution.x / 2);
      EXPECT_LE(rect->sizeDelta.y, canvas->referenceResolution.y / 20);
    }
  }
}

// The shipped barricade's pieces, broken off all at once, jump up a little and fall back to the ground
// before the barricade is removed: heavy enough for the break's push to lift them a metre or two, not
// out of sight.
TEST_F(PackagedScenesTest, BrokenBarricadePiecesJumpALittleAndFallBack) {
  engine::World world;
  world.SetAssetRoot(TREVANIX_ASSETS);
  GameObject& floor = world.CreateObject("Floor");
  auto* ground = floor.AddComponent<engine::BoxCollider>();
  ground->center = {0, -0.5f, 0};
  ground->size = {40, 1, 40};
  GameObject* barricade =
      engine::Instantiate(engine::Prefab(engine::AssetLibrary::Of(world).Template("Barricade")), {0, 0, 0},
                          engine::math::Identity());
  ASSERT_NE(barricade, nullptr);
  world.Step(0.02);
  auto* barrier = barricade->GetComponentInChildren<combat::BarrierDamageController>();
  ASSERT_NE(barrier, nullptr);
  std::vector<engine::ObjectRef<GameObject>> pieces;
  std::vector<float> start, highest;
  for (const auto& piece : barrier->ObjectsDestroy) {
    pieces.push_back(piece);
    start.push_back(piece->transform().position().y);
  }
  highest = start;
  shooter::HitRecord hit;
  hit.damage = barrier->Health;
  barrier->OnHit(hit);
  // 2.8 s: the barricade, its pieces with it, is removed 3 s after it breaks.
  for (int frame = 0; frame < 140; ++frame) {
    world.Step(0.02);
    for (size_t i = 0; i < pieces.size(); ++i) {
      ASSERT_TRUE(pieces[i]) << "piece " << i << " went early";
      highest[i] = std::max(highest[i], pieces[i]->transform().position().y);
    }
  }
  for (size_t i = 0; i < pieces.size(); ++i) {
    SCOPED_TRACE(pieces[i]->name());
    EXPECT_GT(highest[i], start[i] + 0.2f) << "pushed up";
    EXPECT_LT(highest[i], start[i] + 3) << "not thrown out of sight";
    EXPECT_LT(pieces[i]->transform().position().y, 1.0f) << "fallen to the ground";
  }
}

TEST_F(PackagedScenesTest, EveryCheckpointCountsExactlyTheDeathsOfItsGroup) {
  for (const Chapter& chapter : kChapters) {
    level::GameManager& m = Open(chapter.scene);
    for (int i = 0; i < m.levelCount(); ++i) {
      SCOPED_TRACE(chapter.scene + " level " + std::to_string(i));
      const auto& checkpoints = m.LevelWayoints[size_t(i)]->transform().children();
      ASSERT_GE(checkpoints.size(), 3u);
      EXPECT_LE(checkpoints.size(), 6u);
      int grouped = 0;
      for (size_t c = 0; c < checkpoints.size(); ++c) {
        auto* actions = checkpoints[c]->gameObject().GetComponent<level::CheckpointActionsController>();
        ASSERT_NE(actions, nullptr) << checkpoints[c]->gameObject().name();
        const GameObject* group = actions->EnemiesToSpawn.get();
        const int deaths = group ? CountedEnemies(*group) : 0;
        EXPECT_EQ(actions->EnemyCountToKill, deaths) << checkpoints[c]->gameObject().name();
        if (group) {
          EXPECT_FALSE(group->activeSelf()) << group->name() << " must wait for its checkpoint";
        }
        grouped += deaths;
      }
      // The last checkpoint is the goal: clearing the group before it completes the level.
      auto* goal = checkpoints.back()->gameObject().GetComponent<level::CheckpointActionsController>();
      EXPECT_EQ(goal->EnemiesToSpawn.get(), nullptr);
      // An enemy outside every group would die uncounted, or be counted against the wrong group.
      EXPECT_EQ(CountedEnemies(LevelRoot(m, i)), grouped);
    }
  }
}

// Each level has a layout of its own: a level template no other level uses, placed as it is.
TEST_F(PackagedScenesTest, EveryLevelIsALevelTemplateOfItsOwn) {
  std::set<std::string> used;
  for (const Chapter& chapter : kChapters) {
    std::ifstream in(std::string(TREVANIX_ASSETS) + "/scenes/" + chapter.scene + ".json");
    const Json scene = Json::parse(in);
    for (const Json& root : scene["objects"])
      if (root["name"] == "Levels")
        for (const Json& level : root["children"]) {
          SCOPED_TRACE(chapter.scene + " " + level.value("name", std::string()));
          ASSERT_TRUE(level.contains("template"));
          EXPECT_TRUE(used.insert(level["template"].get<std::string>()).second) << level["template"] << " is used twice";
          EXPECT_FALSE(level.contains("overrides")) << "a level changed by overrides";
        }
  }
  EXPECT_EQ(used.size(), 14u);
}

/// The packaged first chapter's file with one more override on its level 1 (the back lanes).
Json BackLanesWith(const Json& override) {
  std::ifstream in(std::string(TREVANIX_ASSETS) + "/scenes/GameplayChapter01.json");
  Json scene = Json::parse(in);
  for (Json& root : scene["objects"])
    if (root["name"] == "Levels")
      for (Json& level : root["children"])
        if (level["name"] == "Level1") level["overrides"].push_back(override);
  return scene;
}

TEST_F(PackagedScenesTest, TheLoadCheckRefusesAGroupSizeItsGroupCannotMeet) {
  struct Case {
    const char* what;
    Json override;
    std::string says;  // empty: the scene loads
  };
  auto checkpoint = [](const char* cp, Json fields) {
    return Json{{"path", std::string("Route/") + cp}, {"type", "CheckpointActionsController"}, {"fields", fields}};
  };
  const Case cases[] = {
      {"the back lanes as packaged", checkpoint("CP1", {{"EnemyCountToKill", 2}}), ""},
      {"one more than its two drones", checkpoint("CP1", {{"EnemyCountToKill", 3}}),
       "checkpoint 'Levels/Level1/Route/CP1' has EnemyCountToKill 3, but its group 'Levels/Level1/Group1' holds 2 "
       "counted enemies"},
      // Group2 holds a robot and two bombers: the bombers' deaths are not counted.
      {"the bombers counted", checkpoint("CP2", {{"EnemyCountToKill", 3}}),
       "checkpoint 'Levels/Level1/Route/CP2' has EnemyCountToKill 3, but its group 'Levels/Level1/Group2' holds 1 "
       "counted enemy"},
      {"a size with no group to wake", checkpoint("CP5", {{"EnemyCountToKill", 1}}),
       "checkpoint 'Levels/Level1/Route/CP5' has EnemyCountToKill 1 but no EnemiesToSpawn group"},
      {"a group no checkpoint wakes", checkpoint("CP2", {{"EnemiesToSpawn", "Levels/Level1/Group1"}}),
       "'Levels/Level1/Group2/RobotA/Body' is counted when it dies but belongs to no checkpoint's EnemiesToSpawn group"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world_.reset();
    world_ = std::make_unique<engine::World>();
    world_->SetAssetRoot(TREVANIX_ASSETS);
    engine::SceneLoader loader(w());
    const engine::BuildResult built = loader.BuildScene(BackLanesWith(c.override), "GameplayChapter01.json");
    std::string all;
    for (const engine::LoadError& e : built.errors) all += e.ToString() + "\n";
    if (c.says.empty()) {
      EXPECT_TRUE(built.ok()) << all;
    } else {
      EXPECT_NE(all.find(c.says), std::string::npos) << all;
      // Reported on the scene's level manager, under the level's checkpoint list.
      EXPECT_NE(all.find("GameplayChapter01.json: GameManager: LevelWayoints[1]: " + c.says), std::string::npos) << all;
    }
  }
}

TEST_F(PackagedScenesTest, EveryCharacterCanEarnTheSecondStarAndArmsTheGunTheGunScreenChose) {
  const std::vector<std::string> gunScreen = {"Rifle", "Carbine", "Shotgun", "Sniper"};
  for (const Chapter& chapter : kChapters) {
    level::GameManager& m = Open(chapter.scene);
    const size_t characters = m.Players.size();
    ASSERT_GE(characters, 3u);
    for (size_t p = 0; p < characters; ++p) {
      // The second star needs 200 health at the end of the level.
      const auto* health = m.Players[p]->GetComponent<shooter::CharacterHealth>();
      ASSERT_NE(health, nullptr);
      EXPECT_GE(health->MaxHealth, 200) << chapter.scene << " character " << p;
    }
    for (int player = 0; player < int(characters); ++player)
      for (int gun = 0; gun < int(gunScreen.size()); ++gun) {
        SCOPED_TRACE(chapter.scene + " player " + std::to_string(player) + " gun " + std::to_string(gun));
        level::GameManager& played = Open(chapter.scene, player, gun);
        ASSERT_EQ(played.Players.size(), characters);
        // The gun is chosen 0.75 s of game time in, while the objective is still being typed.
        for (int f = 0; f < 60; ++f) w().Step(1.0 / 60);
        GameObject* chosen = played.Players[size_t(player)].get();
        ASSERT_EQ(played.currentPlayer.get(), chosen);
        EXPECT_TRUE(chosen->CompareTag("Player"));
        for (int other = 0; other < int(characters); ++other) {
          if (other == player) continue;
          EXPECT_FALSE(played.Players[size_t(other)]->activeSelf()) << "character " << other;
        }
        shooter::Gun* held = shooter::CharacterWeapons::GunInRightHand(*chosen);
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held->gameObject().name(), gunScreen[size_t(gun)]);
      }
  }
}

TEST_F(PackagedScenesTest, TheThirdStarLeavesRoomForTheObjectiveTheRouteAndTheStarsWait) {
  // The objective types one letter a frame in game time; a slow phone draws 30 frames a second.
  constexpr double kSlowFrame = 1.0 / 30;
  // The stars are read 0.5 s of game time after the level completes.
  constexpr double kStarsRead = 0.5;
  for (const Chapter& chapter : kChapters) {
    level::GameManager& m = Open(chapter.scene);
    engine::NavigationSystem& nav = engine::NavigationSystem::Of(w());
    float slowest = 1e9f;
    for (const auto& p : m.Players) slowest = std::min(slowest, p->GetComponent<shooter::CharacterMotor>()->WalkSpeed);
    ASSERT_GT(slowest, 0);
    for (int i = 0; i < m.levelCount(); ++i) {
      SCOPED_TRACE(chapter.scene + " level " + std::to_string(i));
      // The walk alone from the start through every checkpoint the player must enter, by the slowest
      // character: clearing the group of the one before the last completes the level.
      engine::Vector3 at = m.PlayerPosition->transform().GetChild(i)->position();
      double metres = 0;
      std::vector<engine::Transform*> route = m.LevelWayoints[size_t(i)]->transform().children();
      const auto* beforeLast = route.size() >= 2 ? route[route.size() - 2]->gameObject().GetComponent<level::CheckpointActionsController>() : nullptr;
      if (beforeLast && beforeLast->EnemyCountToKill > 0) route.pop_back();
      for (engine::Transform* cp : route) {
        const engine::NavMeshPath path = nav.FindPath(at, cp->position());
        ASSERT_EQ(path.status, engine::NavMeshPathStatus::Complete) << cp->gameObject().name();
        for (size_t k = 1; k < path.corners.size(); ++k) metres += glm::length(path.corners[k] - path.corners[k - 1]);
        at = cp->position();
      }
      const double typing = double(level::Utf8ToUtf16(m.ObjTexts[size_t(i)]).size()) * kSlowFrame;
      const double least = typing + metres / slowest + kStarsRead;
      EXPECT_GE(double(m.LevelTimeForStar3[size_t(i)]), least)
          << "typing " << typing << " s, walking " << metres << " m at " << slowest << " m/s";
    }
  }
}

TEST_F(PackagedScenesTest, LevelsLieApartAndEachRouteCanBeWalked) {
  for (const Chapter& chapter : kChapters) {
    level::GameManager& m = Open(chapter.scene);
    engine::NavigationSystem& nav = engine::NavigationSystem::Of(w());
    for (int i = 0; i < m.levelCount(); ++i) {
      SCOPED_TRACE(chapter.scene + " level " + std::to_string(i));
      const engine::Vector3 start = m.PlayerPosition->transform().GetChild(i)->position();
      for (engine::Transform* cp : m.LevelWayoints[size_t(i)]->transform().children())
        EXPECT_EQ(nav.FindPath(start, cp->position()).status, engine::NavMeshPathStatus::Complete)
            << cp->gameObject().name();
      for (int j = 0; j < m.levelCount(); ++j) {
        if (j == i) continue;
        const engine::Vector3 elsewhere = m.LevelWayoints[size_t(j)]->transform().GetChild(0)->position();
        EXPECT_NE(nav.FindPath(start, elsewhere).status, engine::NavMeshPathStatus::Complete) << "level " << j;
      }
    }
  }
}

TEST_F(PackagedScenesTest, EachSceneLoadsTheNavigationMeshCachedBesideIt) {
  for (const Chapter& chapter : kChapters) {
    SCOPED_TRACE(chapter.scene);
    // A copy, so that a stale cache shows as a bake here instead of being rewritten in the assets.
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "trevanix-navcache";
    std::filesystem::create_directories(folder);
    const std::filesystem::path packaged = std::filesystem::path(TREVANIX_ASSETS) / "scenes" / (chapter.scene + ".navmesh");
    ASSERT_TRUE(std::filesystem::exists(packaged)) << packaged;
    std::filesystem::copy_file(packaged, folder / packaged.filename(), std::filesystem::copy_options::overwrite_existing);
    Open(chapter.scene, 0, 0, folder.string());
    engine::NavigationSystem& nav = engine::NavigationSystem::Of(w());
    EXPECT_EQ(nav.cacheLoads(), 1);
    EXPECT_EQ(nav.bakeCount(), 0) << "the cached mesh is stale: the scene's walkable geometry changed";
    ASSERT_NE(nav.navMesh(), nullptr);
  }
}

TEST_F(PackagedScenesTest, TheMainMenuOffersEveryLevelOfEachChapter) {
  std::vector<int> levels;
  for (const Chapter& chapter : kChapters) levels.push_back(Open(chapter.scene).levelCount());
  world_.reset();
  world_ = std::make_unique<engine::World>();
  world_->SetAssetRoot(TREVANIX_ASSETS);
  engine::SceneLoader loader(w());
  const engine::BuildResult menu = loader.BuildSceneFile(engine::AssetLibrary::Of(w()).ScenePath("MainMenu"));
  ASSERT_TRUE(menu.ok()) << menu.errors[0].ToString();
  const frontend::ChapterSelectionController* chapters = nullptr;
  const frontend::EpisodeSelectionController* episodes = nullptr;
  for (const GameObject* root : menu.roots) {
    if (auto found = root->GetComponentsInChildren<frontend::ChapterSelectionController>(true); !found.empty())
      chapters = found[0];
    if (auto found = root->GetComponentsInChildren<frontend::EpisodeSelectionController>(true); !found.empty())
      episodes = found[0];
  }
  ASSERT_NE(chapters, nullptr);
  ASSERT_NE(episodes, nullptr);
  // 100% on the chapter panel means every level of the chapter is done.
  EXPECT_EQ(chapters->ChapterTotalEpisodes, levels);
  const std::vector<engine::ObjectRef<engine::Button>>* buttons[] = {&episodes->Episode01Btns, &episodes->Episode02Btns};
  const std::vector<engine::ObjectRef<GameObject>>* locks[] = {&episodes->Episode01Locks, &episodes->Episode02Locks};
  const std::vector<engine::ObjectRef<GameObject>>* stars[] = {&episodes->Chapter01Stars, &episodes->Chapter02Stars};
  for (size_t c = 0; c < levels.size(); ++c) {
    ASSERT_EQ(int(buttons[c]->size()), levels[c]) << "chapter " << c;
    EXPECT_GE(locks[c]->size(), buttons[c]->size()) << "chapter " << c;
    EXPECT_GE(stars[c]->size(), buttons[c]->size()) << "chapter " << c;
    for (int i = 0; i < levels[c]; ++i) {
      SCOPED_TRACE("chapter " + std::to_string(c) + " level " + std::to_string(i));
      const engine::Button* button = (*buttons[c])[size_t(i)].get();
      ASSERT_NE(button, nullptr);
      // The button starts its own level: one call of the level panel's EpisodeSelect with its index.
      int calls = 0;
      for (const auto& call : button->onClick.calls()) {
        if (!call.method || call.method->name != "EpisodeSelect") continue;
        ++calls;
        EXPECT_EQ(call.target.get(), static_cast<const engine::Component*>(episodes));
        const int* index = std::get_if<int>(&call.arg);
        ASSERT_NE(index, nullptr);
        EXPECT_EQ(*index, i);
      }
      EXPECT_EQ(calls, 1);
      ASSERT_NE((*locks[c])[size_t(i)].get(), nullptr);
      ASSERT_NE((*stars[c])[size_t(i)].get(), nullptr);
      EXPECT_EQ((*stars[c])[size_t(i)]->transform().childCount(), 3);
    }
  }
}

}  // namespace
