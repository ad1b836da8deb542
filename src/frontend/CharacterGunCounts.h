#pragma once
// How many weapons each character of a chapter's gameplay scene carries, read from its file without
// building it: per entry of its GameManager's Players, the length of the character's CharacterWeapons
// Guns list (the template's, or the instance's override of it). The gun panel's items must match.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class World;
}

namespace frontend {

/// Per character in Players order, its weapon count; -1 for a character with no CharacterWeapons or
/// whose path names nothing. nullopt, with the reason in problem, when the file or its GameManager is missing.
std::optional<std::vector<int>> ReadCharacterGunCounts(engine::World& world, std::string_view scene,
                                                       std::string* problem);

}  // namespace frontend
