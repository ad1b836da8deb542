// The packaged gameplay scenes hold together as levels: every checkpoint's group size is the number of
// deaths its group reports, each character carries the guns in the gun screen's order, and the levels
// of a scene lie apart while each level's own route can be walked.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Types.h"
#include "combat/BigRobotAI.h"
#include "combat/CenteralizedEnemyController.h"
#include "combat/DroneAI.h"
#include "combat/InvisibleEnemyAI.h"
#include "core/World.h"
#include "level/CheckpointActionsController.h"
#include "level/GameManager.h"
#include "navigation/NavigationSystem.h"
#include "scene/SceneManager.h"
#include "scene/TypeRegistry.h"
#include "shooter/CharacterMotor.h"
#include "shooter/CharacterWeapons.h"
#include "shooter/Gun.h"
#include "storage/SavedState.h"

namespace {

using engine::GameObject;

const std::vector<std::string> kScenes = {"GameplayChapter01", "GameplayChapter02"};

class PackagedScenesTest : public ::testing::Test {
 protected:
  PackagedScenesTest() { app::RegisterAllTypes(engine::TypeRegistry::Global()); }

  /// A new World with the scene loaded on level 0 and the given selections saved.
  level::GameManager& Open(const std::string& scene, int player = 0, int gun = 0) {
    world_.reset();
    world_ = std::make_unique<engine::World>();
    world_->SetAssetRoot(TREVANIX_ASSETS);
    world_->savedState().SetInt("SelectedPlayer", player);
    world_->savedState().SetInt("SelectedGun", gun);
    EXPECT_TRUE(engine::SceneManager::Of(*world_).LoadSceneNow(scene)) << scene;
    return *level::GameManager::Statics(*world_).instance;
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

TEST_F(PackagedScenesTest, EveryCheckpointCountsExactlyTheDeathsOfItsGroup) {
  for (const std::string& scene : kScenes) {
    level::GameManager& m = Open(scene);
    ASSERT_GE(m.levelCount(), 2) << scene;
    for (int i = 0; i < m.levelCount(); ++i) {
      SCOPED_TRACE(scene + " level " + std::to_string(i));
      const GameObject& levelRoot = m.Levels->transform().GetChild(i)->gameObject();
      const auto& checkpoints = m.LevelWayoints[size_t(i)]->transform().children();
      ASSERT_GE(checkpoints.size(), 2u);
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
      EXPECT_EQ(CountedEnemies(levelRoot), grouped);
    }
  }
}

TEST_F(PackagedScenesTest, EachCharacterArmsTheGunTheGunScreenChose) {
  const std::vector<std::string> gunScreen = {"Rifle", "Carbine", "Shotgun", "Sniper"};
  for (const std::string& scene : kScenes)
    for (int player = 0; player < 2; ++player)
      for (int gun = 0; gun < int(gunScreen.size()); ++gun) {
        SCOPED_TRACE(scene + " player " + std::to_string(player) + " gun " + std::to_string(gun));
        level::GameManager& m = Open(scene, player, gun);
        ASSERT_EQ(m.Players.size(), 2u);
        // The gun is chosen 0.75 s of game time in, while the objective is still being typed.
        for (int f = 0; f < 60; ++f) w().Step(1.0 / 60);
        GameObject* chosen = m.Players[size_t(player)].get();
        ASSERT_EQ(m.currentPlayer.get(), chosen);
        EXPECT_TRUE(chosen->CompareTag("Player"));
        EXPECT_FALSE(m.Players[size_t(1 - player)]->activeSelf());
        shooter::Gun* held = shooter::CharacterWeapons::GunInRightHand(*chosen);
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held->gameObject().name(), gunScreen[size_t(gun)]);
      }
}

TEST_F(PackagedScenesTest, LevelsLieApartAndEachRouteCanBeWalked) {
  for (const std::string& scene : kScenes) {
    level::GameManager& m = Open(scene);
    engine::NavigationSystem& nav = engine::NavigationSystem::Of(w());
    for (int i = 0; i < m.levelCount(); ++i) {
      SCOPED_TRACE(scene + " level " + std::to_string(i));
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

}  // namespace
