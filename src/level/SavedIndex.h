#pragma once
// Indices read from the saved game state that pick an entry of scene data.
#include <string_view>

#include "storage/SavedState.h"

namespace level {

/// The saved index under key (default 0) when it is 0 to count - 1; otherwise 0, with one error line
/// naming the key and the value (what names the entries, e.g. "levels"). Nothing is written back.
int SavedIndex(const engine::SavedState& state, std::string_view key, int count, std::string_view what);

}  // namespace level
