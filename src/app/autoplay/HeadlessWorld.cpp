/*
 * Readies a World step by step, stopping when no save comes back; the asset root and seed are then
 * already set, the saved state and screen not.
 */
#include "app/autoplay/HeadlessWorld.h"

#include "app/SceneRunner.h"
#include "app/Services.h"
#include "app/autoplay/SavedStateRecorder.h"
#include "core/World.h"
#include "storage/SavedState.h"

namespace app {

std::shared_ptr<SavedStateRecorder> SetUpHeadlessWorld(engine::World& world, const std::string& assets, uint64_t seed,
                                                       const std::string& saveFile) {
  world.SetAssetRoot(ResolveAssetRoot(assets));
  world.random().Seed(seed);
  std::unique_ptr<engine::SavedState> save = OpenGameSave(saveFile);
  if (!save) return nullptr;
  // The recorder takes over the save, and World and caller get the same recorder.
  auto recorder = std::make_shared<SavedStateRecorder>(std::move(save));
  world.SetSavedState(recorder);
  UseScreen(world, 1280, 720);  // the window's default size
  return recorder;
}

}  // namespace app
