#pragma once
// What the menus must agree with in a chapter's gameplay scene, read from its file without building it:
// the number of levels (children of its GameManager's Levels) and of characters (its Players).
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace frontend {

struct GameplaySceneFacts {
  int levels = 0;
  int characters = 0;
};

/// The facts of a scene under the World's asset folder; nullopt with the reason in problem when the file
/// is missing or has no GameManager whose Levels names an object.
std::optional<GameplaySceneFacts> ReadGameplaySceneFacts(engine::World& world, std::string_view scene,
                                                         std::string* problem);

}  // namespace frontend
