#pragma once
// A World over the window fixtures (tests/data/window) with the engine's types, for the draw list and
// the widget picker, which read a running scene as the window does.
#include <gtest/gtest.h>

#include <string>

#include "EngineTypes.h"
#include "core/GameObject.h"
#include "core/World.h"
#include "scene/SceneManager.h"
#include "scene/TypeRegistry.h"
#include "support/WorldTest.h"

namespace windowtest {

class WindowScene : public testsupport::WorldTest {
 protected:
  WindowScene() {
    engine::RegisterEngineTypes(engine::TypeRegistry::Global());
    w.SetAssetRoot(TREVANIX_TEST_DATA "/window");
  }
  void Load(const std::string& scene) {
    ASSERT_TRUE(engine::SceneManager::Of(w).LoadSceneNow(scene)) << "scene " << scene << " did not load";
  }
  void Frames(int n, double dt = 0.02) {
    for (int i = 0; i < n; ++i) w.Step(dt);
  }
};

}  // namespace windowtest
