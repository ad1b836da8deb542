/*
 * Builds the indexed keys of the saved state and adds to saved integers without wrapping around.
 */
#include "level/SavedKeys.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <limits>

namespace level {
namespace {

std::string Indexed(std::string_view word, int index) {
  // Indices come from data checked at load; a negative one would build a key no reader uses.
  assert(index >= 0);
  // No separator or padding: "GunUnlocked" with index 2 gives "GunUnlocked2".
  return fmt::format("{}{}", word, index);
}

}  // namespace

std::string LevelsUnlockedKey(int chapter) { return Indexed("LevelsUnlocked", chapter); }

std::string PlayerUnlockedKey(int character) { return Indexed("PlayerUnlocked", character); }

std::string GunUnlockedKey(int gun) { return Indexed("GunUnlocked", gun); }

std::string StarsKey(int level, int chapter) {
  assert(level >= 0 && chapter >= 0);
  return fmt::format("LevelNo{}Chapter{}Stars", level, chapter);
}

int AddSaturating(engine::SavedState& state, std::string_view key, int delta, int def) {
  // Summed in 64 bits, where two 32-bit values cannot overflow: 2147483647 plus 5 gives
  // 2147483652, which the clamp brings back to 2147483647.
  const std::int64_t sum = std::int64_t{state.GetInt(key, def)} + delta;
  const int value =
      int(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  state.SetInt(key, value);
  return value;
}

}  // namespace level
