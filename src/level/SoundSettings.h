#pragma once
// The player's sound settings as the level's behaviours test them: on only when the saved flag is 1.
#include "level/SavedKeys.h"

namespace level {

/// Effect sounds play only while saved "Sound" (default 1) is 1.
inline bool SoundOn(const engine::SavedState& state) { return state.GetInt(keys::Sound, 1) == 1; }
/// Music plays only while saved "Music" (default 1) is 1.
inline bool MusicOn(const engine::SavedState& state) { return state.GetInt(keys::Music, 1) == 1; }

}  // namespace level
