#include "app/SceneRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "app/AdConfiguration.h"
#include "app/Services.h"
#include "app/Types.h"
#include "core/Log.h"
#include "core/World.h"
#include "scene/SceneManager.h"
#include "scene/TypeRegistry.h"

#ifndef TREVANIX_SOURCE_ASSETS
#define TREVANIX_SOURCE_ASSETS "assets"
#endif

namespace app {

std::string ResolveAssetRoot(const std::string& option) {
  if (!option.empty()) return option;
  if (const char* env = std::getenv("TREVANIX_ASSETS"); env && *env) return env;
  return TREVANIX_SOURCE_ASSETS;
}

int RunScene(const RunOptions& o) {
  RegisterAllTypes(engine::TypeRegistry::Global());
  engine::World world;
  world.SetAssetRoot(ResolveAssetRoot(o.assets));
  world.random().Seed(o.seed);
  if (!InstallServices(world, o.saveFile)) return 1;
  if (!o.adsFile.empty() && !UseAdConfiguration(world, o.adsFile)) return 1;
  auto& scenes = engine::SceneManager::Of(world);
  if (!scenes.LoadSceneNow(o.scene)) return 1;
  int64_t frames = 600;
  if (o.frames) {
    frames = *o.frames;
  } else if (o.seconds) {
    double n = std::ceil(*o.seconds / o.dt - 1e-9);
    // Past this the count no longer fits the frame counter; no run is meant to be that long.
    if (!(n <= double(std::numeric_limits<int32_t>::max()))) {
      engine::Log::Errorf("--seconds {} at --dt {} is more frames than a run can take", *o.seconds, o.dt);
      return 1;
    }
    frames = int64_t(std::max(n, 0.0));
  }
  for (int64_t i = 0; i < frames; ++i) world.Step(o.dt);
  engine::Log::Infof("ran {} frames of '{}' ({:.2f} s of game time)", frames, scenes.activeSceneName(),
                     world.clock().time);
  return SaveSettled(world.savedState()) ? 0 : 1;
}

}  // namespace app
