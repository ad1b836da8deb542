#pragma once
// A World over the presentation fixture assets (tests/data/presentation), with the presentation types
// registered, that loads scenes as the game does and builds inline scene data to read its load errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/World.h"
#include "presentation/PresentationTypes.h"
#include "scene/SceneLoader.h"
#include "scene/SceneManager.h"
#include "scene/TypeRegistry.h"
#include "support/WorldTest.h"

namespace presentationtest {

class PresentationScene : public testsupport::WorldTest {
 protected:
  PresentationScene() {
    engine::RegisterPresentationTypes(engine::TypeRegistry::Global());
    w.SetAssetRoot(TREVANIX_TEST_DATA "/presentation");
  }

  /// Loads a fixture scene by name; fails the test when it does not load.
  void Load(const std::string& scene) {
    ASSERT_TRUE(engine::SceneManager::Of(w).LoadSceneNow(scene)) << "scene " << scene << " did not load";
  }
  /// Steps n frames of dt real seconds.
  void Frames(int n, double dt = 0.02) {
    for (int i = 0; i < n; ++i) w.Step(dt);
  }
  /// The load errors of inline scene data (nothing is left built).
  std::vector<engine::LoadError> ErrorsOf(const std::string& sceneJson) {
    engine::SceneLoader loader(w);
    return loader.BuildScene(engine::Json::parse(sceneJson), "inline.json").errors;
  }
};

}  // namespace presentationtest
