#pragma once
// "LevelsUnlocked" + chapter as every reader takes it: the number of open levels of the chapter.
#include "storage/SavedState.h"

namespace level {

/// "LevelsUnlocked" + chapter (default 1) held to 1 to levelCount + 1, the value once every level is
/// completed; a stored value outside gives one warning naming the key and the value. Nothing is written
/// back: the key changes only when a completion writes it. [Limit: chapter >= 0]
int SavedLevelsUnlocked(const engine::SavedState& state, int chapter, int levelCount);

}  // namespace level
