#include "app/play/PlayWindow.h"

#include <cstdio>
#include <memory>

#include "app/SceneRunner.h"
#include "app/Services.h"
#include "app/Types.h"
#include "app/play/AdWatcher.h"
#include "app/play/PlayClock.h"
#include "app/window/WindowHost.h"
#include "core/Log.h"
#include "core/World.h"
#include "device/Device.h"
#include "device/DeviceSettings.h"
#include "scene/SceneManager.h"
#include "scene/TypeRegistry.h"

namespace app {

std::optional<int> RunPlayInWindow(const PlayOptions& o, const WindowRunOptions& w) {
  WindowOptions options;
  std::string error;
  if (!ToWindowOptions(w, options, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  options.assetRoot = ResolveAssetRoot(o.assets);
  if (o.fixedFrameTime) options.fixedDt = o.frameSeconds;
  options.frames = o.frames;
  std::string whyNot;
  std::unique_ptr<WindowHost> host = WindowHost::Open(options, &whyNot);
  if (!host) {
    engine::Log::Warningf("no window: {}; the scripted player plays headless", whyNot);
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
  int64_t frames = host->Run(world, [&clock](engine::World& w, double) { clock.Follow(w); });
  engine::Log::Infof("played {} frames in the window, ending in '{}' ({:.2f} s of game time)", frames,
                     scenes.activeSceneName(), world.clock().time);
  if (host->screenshotsWritten() != int(options.screenshots.size())) {
    engine::Log::Errorf("{} of {} screenshots written", host->screenshotsWritten(), options.screenshots.size());
    return 1;
  }
  return SaveSettled(world.savedState()) ? 0 : 1;
}

}  // namespace app
