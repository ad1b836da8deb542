#pragma once
// The stored selection ("SelectedPlayer", "SelectedGun") as the menus read it: an index that fits none
// of the items shows item 0, is reported once per visit of the main menu however many menu parts read
// it, and stays stored as it is until the player chooses.
#include <string_view>

namespace engine {
class World;
}

namespace frontend {

/// The saved index under key when it is 0 to count - 1, else 0 with one error line per key and main
/// menu visit (what names the items, e.g. "guns"). Never writes.
int SavedSelection(engine::World& world, std::string_view key, int count, std::string_view what);

}  // namespace frontend
