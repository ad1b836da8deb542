#pragma once
// Worlds over the packaged assets, as the game runs them, with an in-memory save: for the tests that
// check what a player meets in the shipped scenes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Types.h"
#include "core/GameObject.h"
#include "core/World.h"
#include "level/GameManager.h"
#include "scene/SceneManager.h"
#include "scene/TypeRegistry.h"
#include "storage/SavedState.h"
#include "support/StepUntil.h"
#include "ui/UiInput.h"

namespace apptest {

/// Gives `w` the packaged assets, every game type and a fresh in-memory save.
inline void UsePackagedAssets(engine::World& w) {
  app::RegisterAllTypes(engine::TypeRegistry::Global());
  w.SetAssetRoot(TREVANIX_ASSETS);
  w.SetSavedState(std::make_shared<engine::MemorySavedState>());
}

/// Loads a packaged gameplay scene and taps its objective's OK as a player does; the running level
/// manager, or null (with the failure reported) when the level did not start.
inline level::GameManager* StartPackagedLevel(engine::World& w, const std::string& scene) {
  if (!engine::SceneManager::Of(w).LoadSceneNow(scene)) {
    ADD_FAILURE() << scene << " did not load";
    return nullptr;
  }
  const std::string ok = "Canvas/Objective/Panel/Ok";
  const auto shown = [&] {
    engine::GameObject* go = w.FindByPath(ok);
    return go && go->activeInHierarchy();
  };
  if (!testsupport::StepUntil(w, shown, 2000, "the objective's OK", 1.0 / 60) || !engine::UiInput::Click(w, ok)) {
    ADD_FAILURE() << "the objective of " << scene << " could not be confirmed";
    return nullptr;
  }
  level::GameManager* m = level::GameManager::Statics(w).instance;
  if (!m) ADD_FAILURE() << scene << " has no running level manager";
  return m;
}

}  // namespace apptest
