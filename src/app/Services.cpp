#include "app/Services.h"

#include "core/World.h"
#include "storage/SavedState.h"

namespace app {

void InstallServices(engine::World& world, const std::string& saveFile) {
  world.SetSavedState(engine::OpenSavedState(saveFile.empty() ? engine::DefaultSaveFile() : std::filesystem::path(saveFile)));
}

}  // namespace app
