/*
 * Sets up what a World needs around the game: the save, the navigation cache and the screen.
 * InstallServices opens the save first and changes nothing in the World when that is refused. The
 * navigation cache depends on the World's asset root, so that has to be set beforehand.
 */
#include "app/Services.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <filesystem>

#include "core/Log.h"
#include "core/World.h"
#include "device/Clock.h"
#include "device/Device.h"
#include "navigation/NavigationSystem.h"
#include "storage/SqliteSavedState.h"
#include "ui/UiScreen.h"

namespace app {

void UseNavigationCache(engine::World& world) {
  const std::filesystem::path scenes = std::filesystem::path(world.assetRoot()) / "scenes";
  std::error_code ec;
  // With the error code, a missing or unreadable folder yields an empty iteration instead of an
  // exception, and no cache is set.
  for (const auto& entry : std::filesystem::directory_iterator(scenes, ec))
    if (entry.path().extension() == ".navmesh") {
      engine::NavigationSystem::Of(world).SetCacheFolder(scenes.string());
      return;
    }
}

std::unique_ptr<engine::SavedState> OpenGameSave(const std::string& saveFile) {
  // Static, so the clock outlives this call and the store that is given it.
  static const engine::SystemClock clock;
  auto store = std::make_unique<engine::SqliteSavedState>(
      saveFile.empty() ? engine::DefaultSaveFile() : std::filesystem::path(saveFile), clock);
  // Only a save in use is refused; a store with another status is still returned.
  if (store->status() == engine::SqliteSavedState::Status::InUse) return nullptr;
  return store;
}

bool InstallServices(engine::World& world, const std::string& saveFile) {
  std::unique_ptr<engine::SavedState> save = OpenGameSave(saveFile);
  if (!save) return false;
  world.SetSavedState(std::move(save));
  UseNavigationCache(world);
  return true;
}

void UseScreen(engine::World& world, int width, int height) {
  engine::UiScreen::Of(world).view = {0, 0, float(std::max(1, width)), float(std::max(1, height))};
  world.device().SetScreen(engine::ScreenSize::Phone(width, height));
}

bool SaveSettled(engine::SavedState& state) {
  if (state.Retry()) return true;
  // Read after the failed retry, so it names just what is still unwritten.
  const auto unsaved = state.UnsavedKeys();
  engine::Log::Errorf("{} changes of this session were not saved and are lost: {}", unsaved.size(),
                      fmt::join(unsaved, ", "));
  return false;
}

}  // namespace app
