#pragma once
// A World over the widget fixture scenes (tests/data/ui) with the widget types and a probe behaviour
// registered. The probe's bindable methods and the tests' listeners write into one journal of the
// World, so the order of bound calls and listeners can be checked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/World.h"
#include "scene/SceneLoader.h"
#include "scene/SceneManager.h"
#include "scene/TypeRegistry.h"
#include "support/WorldTest.h"
#include "ui/UiTypes.h"

namespace uitest {

struct UiJournal {
  std::vector<std::string> lines;
};

/// A game behaviour with the methods scene click lists bind.
class UiProbe : public engine::Component {
 public:
  void BtnAction(std::string command) { Write(command); }
  void SetSound(bool on) { Write(on ? "sound on" : "sound off"); }
  void SetMusic(bool on) { Write(on ? "music on" : "music off"); }

 private:
  void Write(std::string line) { world().Statics<UiJournal>().lines.push_back(std::move(line)); }
};

class UiScene : public testsupport::WorldTest {
 protected:
  UiScene() {
    engine::RegisterUiTypes(engine::TypeRegistry::Global());
    engine::TypeRegistry::Global()
        .Register<UiProbe>("UiProbe")
        .Method("BtnAction", &UiProbe::BtnAction)
        .Method("SetSound", &UiProbe::SetSound)
        .Method("SetMusic", &UiProbe::SetMusic);
    w.SetAssetRoot(TREVANIX_TEST_DATA "/ui");
  }

  void Load(const std::string& scene) {
    ASSERT_TRUE(engine::SceneManager::Of(w).LoadSceneNow(scene)) << "scene " << scene << " did not load";
  }
  void Frames(int n, double dt = 0.02) {
    for (int i = 0; i < n; ++i) w.Step(dt);
  }
  std::vector<std::string>& journal() { return w.Statics<UiJournal>().lines; }
  /// Records a line into the journal when called: a listener for click lists.
  auto Writes(std::string line) {
    return [this, line] { journal().push_back(line); };
  }
  std::vector<engine::LoadError> ErrorsOf(const std::string& sceneJson) {
    engine::SceneLoader loader(w);
    return loader.BuildScene(engine::Json::parse(sceneJson), "inline.json").errors;
  }
};

}  // namespace uitest
