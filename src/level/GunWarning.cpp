/*
 * Reads gun unlocks from the save, where a missing key counts as not owned.
 */
#include "level/GunWarning.h"

#include "level/SavedKeys.h"

namespace level {

namespace {
bool Owned(const engine::SavedState& saved, int gun) { return saved.GetInt(GunUnlockedKey(gun), 0) == 1; }
}  // namespace

bool NeedsGunWarning(const engine::SavedState& saved, int chapter, int levelNo) {
  if (chapter == 0) return levelNo > 1 && !Owned(saved, 1);
  // Level 3 warns unless gun 2 is owned; from 6 gun 3 also suffices.
  if (chapter == 1)
    return !Owned(saved, 2) && ((levelNo >= 2 && levelNo <= 5) || (levelNo >= 6 && !Owned(saved, 3)));
  return false;
}

}  // namespace level
