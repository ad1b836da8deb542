#include "level/SavedIndex.h"

#include "core/Log.h"

namespace level {

int SavedIndex(const engine::SavedState& state, std::string_view key, int count, std::string_view what) {
  const int value = state.GetInt(key, 0);
  if (value >= 0 && value < count) return value;
  // The save is left as it is: the menus that wrote it decide what it should say.
  engine::Log::Errorf("Saved \"{}\" = {} is outside the {} {} (0 to {}); using 0", key, value, count, what, count - 1);
  return 0;
}

}  // namespace level
