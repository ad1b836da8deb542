#pragma once
// The route pass of `trevanix check`: what stalls a level although its data loads. For a scene with a
// navigation cache beside it, a cache made for other walkable geometry (the game then bakes the mesh
// again at every load); for each level of a level manager, a checkpoint that no walk over the
// navigation mesh reaches from the level's start through the checkpoints before it, and a start off the
// mesh. Each is a warning "file: object path: field: message".
#include <string>
#include <vector>

#include "scene/LoadError.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace app {

/// The route problems of a scene's objects as built (held) in the World that built them; sceneFile is
/// the scene's .json, whose cache is the .navmesh beside it.
void CheckRoutes(engine::World& world, const std::vector<engine::GameObject*>& roots, const std::string& sceneFile,
                 std::vector<engine::LoadError>& warnings);
/// Makes `check` run CheckRoutes on every scene (idempotent).
void AddRouteCheck();

}  // namespace app
