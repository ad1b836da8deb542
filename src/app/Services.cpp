/*
 * Connects a World to its save file and, where meshes are shipped, to its navigation cache. The
 * asset root must be set beforehand, since the scenes folder is derived from it.
 */
#include "app/Services.h"

#include <filesystem>

#include "core/World.h"
#include "navigation/NavigationSystem.h"
#include "storage/SavedState.h"

namespace app {

void UseNavigationCache(engine::World& world) {
  const std::filesystem::path scenes = std::filesystem::path(world.assetRoot()) / "scenes";
  std::error_code ec;
  // With the error code, a missing folder gives an empty range instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(scenes, ec))
    if (entry.path().extension() == ".navmesh") {
      engine::NavigationSystem::Of(world).SetCacheFolder(scenes.string());
      return;
    }
}

void InstallServices(engine::World& world, const std::string& saveFile) {
  world.SetSavedState(engine::OpenSavedState(saveFile.empty() ? engine::DefaultSaveFile() : std::filesystem::path(saveFile)));
  UseNavigationCache(world);
}

}  // namespace app
