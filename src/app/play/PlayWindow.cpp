/*
 * Sets up the World for play in a desktop window and hands the frame loop to WindowHost, which
 * calls back with each frame's time step. The callback moves the clock and, when modes were given,
 * lets a bot steer the soldier. The window is opened before the World is built, so that a machine
 * without a display can fall back to headless play with nothing to undo.
 */
#include "app/play/PlayWindow.h"

#include <cstdio>
#include <algorithm>
#include <memory>
#include <vector>

#include "app/SceneRunner.h"
#include "app/Services.h"
#include "app/Types.h"
#include "app/autoplay/AutoplayBot.h"
#include "app/play/AdWatcher.h"
#include "app/play/PlayClock.h"
#include "app/window/WindowHost.h"
#include "core/Log.h"
#include "core/World.h"
#include "device/Device.h"
#include "device/DeviceSettings.h"
#include "level/GameManager.h"
#include "scene/SceneManager.h"
#include "scene/TypeRegistry.h"

namespace app {

std::optional<int> RunPlayInWindow(const PlayOptions& o, const WindowRunOptions& windowRun) {
  WindowOptions options;
  std::string error;
  if (!ToWindowOptions(windowRun, options, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    // Bad window options give their own exit code, apart from the 1 of a run that failed.
    return 2;
  }
  options.assetRoot = ResolveAssetRoot(o.assets);
  if (o.fixedFrameTime) options.fixedDt = o.frameSeconds;
  options.frames = o.frames;
  std::string whyNot;
  std::unique_ptr<WindowHost> host = WindowHost::Open(options, &whyNot);
  if (!host) {
    engine::Log::Warningf("no window: {}; the scripted player plays headless", whyNot);
    // Empty rather than an exit code: it tells the caller to play headless instead.
    return std::nullopt;
  }
  RegisterAllTypes(engine::TypeRegistry::Global());
  engine::World world;
  world.SetAssetRoot(options.assetRoot);
  world.random().Seed(o.seed);
  if (!InstallServices(world, o.saveFile)) return 1;
  PlayClock clock;
  if (!clock.Install(world, o.now)) return 1;
  // A person plays: links open in the browser and analytics go to the user's data folder.
  world.device().Configure(engine::DeviceSettings::Desktop());
  SetAdAnswers(world, o.adFill, o.inlineAds);
  auto& scenes = engine::SceneManager::Of(world);
  if (!scenes.LoadSceneNow("Launch")) return 1;
  // The scripted player's turn in a level: a new bot for each attempt, none once the level has ended.
  std::vector<AutoplayBot::Mode> modes;
  // Any word other than "win" plays to die.
  for (const std::string& mode : o.windowBot) modes.push_back(mode == "win" ? AutoplayBot::Mode::Win : AutoplayBot::Mode::Fail);
  std::unique_ptr<AutoplayBot> bot;
  level::GameManager* botLevel = nullptr;
  size_t attempt = 0;
  // Keeps one bot per GameManager instance and drops it outside levels, so that the next level
  // starts with a fresh one.
  auto steer = [&](engine::World& w, double dt) {
    level::GameManager* manager = level::GameManager::Statics(w).instance;
    if (!manager || !scenes.activeSceneName().starts_with("Gameplay")) {
      bot.reset();
      botLevel = nullptr;
      return;
    }
    if (manager != botLevel) {
      // The last mode repeats: with "fail, win" attempt 0 takes index 0, attempt 1 index 1, and
      // attempt 2 min(2, 1) = 1, so "win" again. An empty list would make size() - 1 wrap around,
      // which is why the frame callback checks for it first.
      const bool win = modes[std::min(attempt++, modes.size() - 1)] == AutoplayBot::Mode::Win;
      bot = std::make_unique<AutoplayBot>(win ? AutoplayBot::Mode::Win : AutoplayBot::Mode::Fail);
      botLevel = manager;
      engine::Log::Infof("window: the scripted player plays '{}' to {}", scenes.activeSceneName(), win ? "win" : "fail");
    }
    // Once the level has ended the bot rests, leaving the end panel to others.
    if (manager->levelEnd() == level::GameManager::LevelEnd::None) bot->Tick(w, dt);
  };
  int64_t frames = host->Run(world, [&](engine::World& w, double dt) {
    clock.Follow(w);
    if (!modes.empty()) steer(w, dt);
  });
  engine::Log::Infof("played {} frames in the window, ending in '{}' ({:.2f} s of game time)", frames,
                     scenes.activeSceneName(), world.clock().time);
  // A run that closes before all its screenshots are taken counts as failed.
  if (host->screenshotsWritten() != int(options.screenshots.size() + options.idScreenshots.size())) {
    engine::Log::Errorf("{} of {} screenshots written", host->screenshotsWritten(), options.screenshots.size() + options.idScreenshots.size());
    return 1;
  }
  return SaveSettled(world.savedState()) ? 0 : 1;
}

}  // namespace app
