#pragma once
// A World over the level fixtures (tests/data/level) with the engine's, the kit's and the level's types
// registered, a stand-in enemy, and helpers to load a level, get past its objective, walk the player into
// checkpoints and step frames.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "EngineTypes.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/World.h"
#include "device/Device.h"
#include "level/GameManager.h"
#include "level/LevelTypes.h"
#include "level/ObjectivePanelController.h"
#include "scene/SceneLoader.h"
#include "scene/SceneManager.h"
#include "scene/TypeRegistry.h"
#include "shooter/ShooterTypes.h"
#include "storage/SavedState.h"
#include "support/StepUntil.h"
#include "support/WorldTest.h"
#include "ui/Button.h"

namespace leveltest {

/// Stands in for a counted enemy ("FakeEnemy" in fixture scenes): Die() reports one death to the level
/// manager, then the kill effect when KillEffect is set, and removes the enemy; a second Die() does nothing.
class FakeEnemy : public engine::Component {
 public:
  bool KillEffect = false;
  void Die() {
    if (dead_) return;
    dead_ = true;
    if (auto* manager = level::GameManager::Statics(world()).instance) manager->CountDeadEnemies();
    if (auto* manager = level::GameManager::Statics(world()).instance; manager && KillEffect) manager->EnemyKillEffect();
    world().Destroy(&gameObject());
  }

 private:
  bool dead_ = false;
};

class LevelScene : public testsupport::WorldTest {
 protected:
  LevelScene() {
    auto& registry = engine::TypeRegistry::Global();
    engine::RegisterEngineTypes(registry);
    shooter::RegisterShooterTypes(registry);
    level::RegisterLevelTypes(registry);
    registry.Register<FakeEnemy>("FakeEnemy").Field("KillEffect", &FakeEnemy::KillEffect).Method("Die", &FakeEnemy::Die);
    w.SetAssetRoot(TREVANIX_TEST_DATA "/level");
  }

  engine::SavedState& saved() { return w.savedState(); }
  level::GameManager::StaticFields& statics() { return level::GameManager::Statics(w); }
  /// The running level manager; ends the test with a failure when there is none.
  level::GameManager& gm() {
    level::GameManager* m = statics().instance;
    if (!m) throw std::runtime_error("no level manager is active");
    return *m;
  }

  /// Loads a fixture scene by name; fails the test when it does not load.
  void Load(const std::string& scene) {
    ASSERT_TRUE(engine::SceneManager::Of(w).LoadSceneNow(scene)) << "scene " << scene << " did not load";
  }
  /// Steps n frames of dt real seconds.
  void Frames(int n, double dt = 0.02) {
    for (int i = 0; i < n; ++i) w.Step(dt);
  }
  bool Active(const std::string& path) { return At(path).activeInHierarchy(); }
  /// The component of that type on the level's player; ends the test with a failure when there is none.
  template <class T>
  T& OnPlayer() {
    engine::GameObject* player = gm().currentPlayer.get();
    if (!player) throw std::runtime_error("the level has no player");
    T* c = player->GetComponent<T>();
    if (!c) throw std::runtime_error("no such component on the player " + player->name());
    return *c;
  }

  /// Steps until the objective's OK control shows (at most 200 frames), then clicks it.
  void DismissObjective() {
    engine::GameObject& ok = At("Canvas/Objective/Panel/Ok");
    ASSERT_TRUE(testsupport::StepUntil(w, [&] { return ok.activeInHierarchy(); }, 200, "the objective's OK control"));
    ASSERT_TRUE(Get<engine::Button>("Canvas/Objective/Panel/Ok").Press());
  }
  /// Saves the level (and chapter) to play, loads the scene and gets past the objective.
  void Begin(const std::string& scene, int levelNo, int chapter = 0) {
    saved().SetInt("LevelNo", levelNo);
    saved().SetInt("Chapter", chapter);
    Load(scene);
    DismissObjective();
  }
  /// Moves the player into a checkpoint's volume and steps until it has fired (at most 10 frames).
  void Enter(const std::string& checkpoint) {
    engine::GameObject& cp = At(checkpoint);
    engine::Vector3 p = cp.transform().position();
    gm().currentPlayer->transform().SetPosition({p.x, 0.02f, p.z});
    EXPECT_TRUE(testsupport::StepUntil(w, [&] { return !cp.activeSelf(); }, 10, checkpoint + " to fire"));
  }
  void Kill(const std::string& enemy) { Get<FakeEnemy>(enemy).Die(); }
  /// Analytics events logged so far, by name.
  std::vector<std::string> Events() {
    std::vector<std::string> names;
    for (auto& e : w.device().analytics().events()) names.push_back(e.name);
    return names;
  }
};

}  // namespace leveltest
