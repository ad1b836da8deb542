#pragma once
// A World over a fixture asset folder with the kit's types (and the engine's it stands on) registered,
// recording hooks installed, and helpers to load scenes, step frames and find objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/World.h"
#include "physics/PhysicsTypes.h"
#include "presentation/PresentationTypes.h"
#include "scene/SceneLoader.h"
#include "scene/SceneManager.h"
#include "scene/TypeRegistry.h"
#include "shooter/HitReceiver.h"
#include "shooter/KitHooks.h"
#include "shooter/ShooterTypes.h"
#include "support/WorldTest.h"
#include "ui/UiTypes.h"

namespace kittest {

/// Keeps every hit its object receives ("HitLog" in fixture scenes), with the attacker's name as it was.
class HitLog : public engine::Component, public shooter::HitReceiver {
 public:
  void OnHit(const shooter::HitRecord& hit) override {
    hits.push_back(hit);
    attackers.push_back(hit.attacker ? hit.attacker->name() : "");
  }
  int count() const { return int(hits.size()); }
  std::vector<shooter::HitRecord> hits;
  std::vector<std::string> attackers;
};

class KitScene : public testsupport::WorldTest {
 protected:
  explicit KitScene(std::string assets = TREVANIX_TEST_DATA "/shooter") {
    auto& registry = engine::TypeRegistry::Global();
    engine::RegisterPhysicsTypes(registry);
    engine::RegisterPresentationTypes(registry);
    engine::RegisterUiTypes(registry);
    shooter::RegisterShooterTypes(registry);
    registry.Register<HitLog>("HitLog");
    w.SetAssetRoot(std::move(assets));
    auto& hooks = shooter::KitHooks::Of(w);
    hooks.playerDeath = [this] { calls.push_back("playerDeath"); };
    hooks.enemyDeath = [this] { calls.push_back("enemyDeath"); };
    hooks.deathEffect = [this] { calls.push_back("deathEffect"); };
    hooks.grenade = [this] { calls.push_back("grenade"); };
  }

  /// Loads a fixture scene by name; fails the test when it does not load.
  void Load(const std::string& scene) {
    ASSERT_TRUE(engine::SceneManager::Of(w).LoadSceneNow(scene)) << "scene " << scene << " did not load";
  }
  /// Steps n frames of dt real seconds (one physics step each at the default).
  void Frames(int n, double dt = 0.02) {
    for (int i = 0; i < n; ++i) w.Step(dt);
  }
  int Count(const std::string& call) const { return int(std::count(calls.begin(), calls.end(), call)); }
  /// The load errors of inline scene data (nothing is left built).
  std::vector<engine::LoadError> ErrorsOf(const std::string& sceneJson) {
    engine::SceneLoader loader(w);
    return loader.BuildScene(engine::Json::parse(sceneJson), "inline.json").errors;
  }

  /// The hooks called, in order.
  std::vector<std::string> calls;
};

}  // namespace kittest
