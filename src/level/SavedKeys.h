#pragma once
// Every key of the saved game state. Indexed keys are built only by the functions below:
// the word followed directly by the index in decimal.
#include "storage/SavedState.h"

#include <string>
#include <string_view>

namespace level {

namespace keys {
inline constexpr std::string_view TotalCash = "TotalCash";
inline constexpr std::string_view Chapter = "Chapter";
inline constexpr std::string_view LevelNo = "LevelNo";
inline constexpr std::string_view ChapterUnlocked = "ChapterUnlocked";
inline constexpr std::string_view FirstTime = "FirstTime";
inline constexpr std::string_view Grenades = "Grenades";
inline constexpr std::string_view AmmoRefill = "AmmoRefill";
inline constexpr std::string_view HealthKits = "HealthKits";
inline constexpr std::string_view AutoShoot = "AutoShoot";
inline constexpr std::string_view SelectedPlayer = "SelectedPlayer";
inline constexpr std::string_view SelectedGun = "SelectedGun";
inline constexpr std::string_view Sound = "Sound";
inline constexpr std::string_view Music = "Music";
inline constexpr std::string_view PrivacyChecked = "PrivacyChecked";
inline constexpr std::string_view ClaimedDays = "ClaimedDays";
inline constexpr std::string_view SysString = "sysString";
inline constexpr std::string_view Rated = "Rated";
}  // namespace keys

/// "LevelsUnlocked" + chapter index [Limit: >= 0].
std::string LevelsUnlockedKey(int chapter);
/// "PlayerUnlocked" + character index [Limit: >= 0].
std::string PlayerUnlockedKey(int character);
/// "GunUnlocked" + gun index [Limit: >= 0].
std::string GunUnlockedKey(int gun);
/// Best-stars key of a level, e.g. level 3 of chapter 1 → "LevelNo3Chapter1Stars" [Limit: both >= 0].
std::string StarsKey(int level, int chapter);

/// Reads the integer (`def` when missing), adds `delta` clamped to the 32-bit range, writes and returns it.
int AddSaturating(engine::SavedState& state, std::string_view key, int delta, int def = 0);

}  // namespace level
