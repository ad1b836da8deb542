#pragma once
// The World a headless run of the scripted player plays in (`autoplay`, `play --headless`): the asset
// folder, the random seed, the game's save behind a recorder the run listens to, and the window's
// default screen.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class World;
}

namespace app {

class SavedStateRecorder;

/// Sets the World up; the recorder the save sits behind, or null (with the store's error logged) when
/// the save is another game's.
std::shared_ptr<SavedStateRecorder> SetUpHeadlessWorld(engine::World& world, const std::string& assets, uint64_t seed,
                                                       const std::string& saveFile);

}  // namespace app
