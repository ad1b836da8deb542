#pragma once
// Which failed levels tell the player of a stronger gun.
#include "storage/SavedState.h"

namespace level {

/// True when failing level `levelNo` of `chapter` shows the gun warning: levels where the starting gun
/// is too weak, unless the player owns the gun that copes with them.
bool NeedsGunWarning(const engine::SavedState& saved, int chapter, int levelNo);

}  // namespace level
