#pragma once
// A World over the front-end fixtures (tests/data/frontend: the launch screen, a main menu whose first
// chapter has five levels and second three, and small gameplay scenes with as many levels) with every
// type the scenes use registered, a clock that moves only when told, and helpers to load scenes, step
// frames, click widgets by path and read what is shown.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

#include "AdTypes.h"
#include "EngineTypes.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/World.h"
#include "device/Clock.h"
#include "device/Device.h"
#include "frontend/FrontendTypes.h"
#include "frontend/MainMenuController.h"
#include "level/LevelTypes.h"
#include "scene/SceneManager.h"
#include "scene/TypeRegistry.h"
#include "shooter/ShooterTypes.h"
#include "storage/SavedState.h"
#include "support/WorldTest.h"
#include "ui/Button.h"
#include "ui/Text.h"
#include "ui/UiInput.h"

namespace frontendtest {

using namespace std::chrono_literals;

/// 2026-03-10 12:00:00 UTC, the fixtures' "now".
inline std::chrono::system_clock::time_point FixtureNow() {
  return date::sys_days{date::year{2026} / 3 / 10} + 12h;
}

class MenuScene : public testsupport::WorldTest {
 protected:
  MenuScene() {
    auto& registry = engine::TypeRegistry::Global();
    engine::RegisterEngineTypes(registry);
    shooter::RegisterShooterTypes(registry);
    level::RegisterLevelTypes(registry);
    Korvane::RegisterAdTypes(registry);
    frontend::RegisterFrontendTypes(registry);
    w.SetAssetRoot(TREVANIX_TEST_DATA "/frontend");
    clock = std::make_shared<engine::ManualClock>(FixtureNow(), "UTC");
    w.SetClock(clock);
    engine::Log::SetConsole(false);
  }
  ~MenuScene() override { engine::Log::SetConsole(true); }

  engine::SavedState& saved() { return w.savedState(); }

  /// Loads a fixture scene by name; fails the test when it does not load.
  void Load(const std::string& scene) {
    ASSERT_TRUE(engine::SceneManager::Of(w).LoadSceneNow(scene)) << "scene " << scene << " did not load";
  }
  /// Opens the main menu with the daily reward already claimed an hour ago, so it opens on its main panel.
  void OpenMenu() {
    MarkClaimed(1h);
    Load("MainMenu");
  }
  /// Records a confirmed daily claim `ago` before the clock's now.
  void MarkClaimed(std::chrono::seconds ago);
  void Frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) w.Step(dt);
  }
  std::string ActiveScene() { return engine::SceneManager::Of(w).activeSceneName(); }

  bool Shown(const std::string& path) { return At(path).activeInHierarchy(); }
  std::string TextAt(const std::string& path) { return Get<engine::Text>(path).text; }
  /// Clicks as a player would: only a shown, interactable button takes it.
  bool Click(const std::string& path) { return engine::UiInput::Click(w, path); }
  bool Interactable(const std::string& path) { return Get<engine::Button>(path).interactable; }

  /// The running main menu; ends the test with a failure when there is none.
  frontend::MainMenuController& menu() {
    frontend::MainMenuController* m = frontend::MainMenuController::Statics(w).instance;
    if (!m) throw std::runtime_error("no main menu is active");
    return *m;
  }
  /// Clicks played on the main menu's effect source so far.
  int Clicks();
  /// Which of the two character models are shown, as "01" flags (e.g. "10": model 0 only).
  std::string Models() { return std::string(Shown("MenuPlayers/Soldier0") ? "1" : "0") + (Shown("MenuPlayers/Soldier1") ? "1" : "0"); }

  std::shared_ptr<engine::ManualClock> clock;
  engine::LogCapture log;
};

inline constexpr const char* kMain = "Canvas/MainMenuPanel";
inline constexpr const char* kPlayer = "Canvas/PlayerSelectionPanel";
inline constexpr const char* kGuns = "Canvas/GunsSelectionPanel";
inline constexpr const char* kChapters = "Canvas/ChapterSelectionPanel";
inline constexpr const char* kLevels = "Canvas/EpisodeSelectionPanel";
inline constexpr const char* kSettings = "Canvas/SettingsPanel";
inline constexpr const char* kExit = "Canvas/ExitPanel";
inline constexpr const char* kDaily = "Canvas/DailyRewardPanel";

}  // namespace frontendtest
