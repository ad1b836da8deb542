#pragma once
#include <memory>
#include <string>

namespace engine {
class SavedState;
class World;
}  // namespace engine

namespace app {
/// Opens the game's save (saveFile, or the user's data folder when empty); null, with the store's
/// error logged, when another game has it open: two games on one save would overwrite each other.
std::unique_ptr<engine::SavedState> OpenGameSave(const std::string& saveFile);
/// Gives the World its saved state (see OpenGameSave) and device services; false when the save is
/// another game's.
bool InstallServices(engine::World& world, const std::string& saveFile);
/// Tries once more to write what is held in memory; false, naming the keys in one error line, when
/// some of this session's changes never reached the save.
bool SaveSettled(engine::SavedState& state);
/// The screen a headless run shows the game on, as a window of that many pixels would: the view the
/// canvases fill and hit-test, and the phone the device stands for (where banners go).
void UseScreen(engine::World& world, int width, int height);
/// Loads each scene's navigation mesh from beside it instead of baking, when the World's scenes folder
/// ships such meshes (a folder without any, such as a test fixture's, gets nothing written into it).
void UseNavigationCache(engine::World& world);
}  // namespace app
