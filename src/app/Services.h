#pragma once
#include <string>

namespace engine {
class World;
}

namespace app {
/// Gives the World its saved state (saveFile, or the user's data folder when empty) and device services.
void InstallServices(engine::World& world, const std::string& saveFile);
}  // namespace app
