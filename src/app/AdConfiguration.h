#pragma once
// Starts a run with an ad configuration of the caller's choosing instead of the packaged "Ad Sequence".
#include <string>

namespace engine {
class World;
}

namespace app {

/// Reads the configuration file and makes it the World's; false (with each problem logged) when it is
/// missing, malformed or invalid, in which case the World keeps the packaged one.
bool UseAdConfiguration(engine::World& world, const std::string& file);

}  // namespace app
