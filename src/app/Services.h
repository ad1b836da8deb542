#pragma once
#include <string>

namespace engine {
class World;
}

namespace app {
/// Gives the World its saved state (saveFile, or the user's data folder when empty) and device services.
void InstallServices(engine::World& world, const std::string& saveFile);
/// Loads each scene's navigation mesh from beside it instead of baking, when the World's scenes folder
/// ships such meshes (a folder without any, such as a test fixture's, gets nothing written into it).
void UseNavigationCache(engine::World& world);
}  // namespace app
