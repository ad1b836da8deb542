#include "level/SavedLevelsUnlocked.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/Log.h"
#include "level/SavedKeys.h"

namespace level {

int SavedLevelsUnlocked(const engine::SavedState& state, int chapter, int levelCount) {
  const std::string key = LevelsUnlockedKey(chapter);
  const int value = state.GetInt(key, 1);
  // Below 1 no level would open, and no completion could ever raise it again.
  const int64_t most = int64_t(std::max(levelCount, 0)) + 1;
  const int64_t held = std::clamp<int64_t>(value, 1, most);
  if (held != value)
    engine::Log::Warningf("Saved \"{}\" = {} is outside 1 to {} for a chapter of {} levels; reading it as {}", key,
                          value, most, levelCount, held);
  return int(held);
}

}  // namespace level
