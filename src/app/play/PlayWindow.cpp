#include "app/play/PlayWindow.h"

#include <memory>

#include "app/SceneRunner.h"
#include "app/Services.h"
#include "app/Types.h"
#include "app/window/WindowHost.h"
#include "core/Log.h"
#include "core/World.h"
#include "device/Device.h"
#include "device/DeviceSettings.h"
#include "scene/SceneManager.h"
#include "scene/TypeRegistry.h"

namespace app {

std::optional<int> RunPlayInWindow(const PlayOptions& o) {
  WindowOptions options;
  options.assetRoot = ResolveAssetRoot(o.assets);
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
  InstallServices(world, o.saveFile);
  // A person plays: links open in the browser and analytics go to the user's data folder.
  world.device().Configure(engine::DeviceSettings::Desktop());
  if (!engine::SceneManager::Of(world).LoadSceneNow("Launch")) return 1;
  host->Run(world);
  return 0;
}

}  // namespace app
