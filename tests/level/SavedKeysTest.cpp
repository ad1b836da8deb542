/*
 * Checks the texts under which progress is stored, the builders that put numbers into such texts,
 * and the addition on a stored integer that clamps instead of overflowing. The key tests only
 * compare strings, while the addition tests run on an in-memory state built afresh for each case,
 * so no case sees another's value.
 */
#include "level/SavedKeys.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

namespace level {
namespace {

// The texts are the save file's format: renaming one loses that value for every player.
TEST(SavedKeys, NamesAreTheStoredTexts) {
  const std::pair<std::string_view, const char*> names[] = {
      {keys::TotalCash, "TotalCash"},           {keys::Chapter, "Chapter"},
      {keys::LevelNo, "LevelNo"},               {keys::ChapterUnlocked, "ChapterUnlocked"},
      {keys::FirstTime, "FirstTime"},           {keys::Grenades, "Grenades"},
      {keys::AmmoRefill, "AmmoRefill"},         {keys::HealthKits, "HealthKits"},
      {keys::AutoShoot, "AutoShoot"},           {keys::SelectedPlayer, "SelectedPlayer"},
      {keys::SelectedGun, "SelectedGun"},       {keys::Sound, "Sound"},
      {keys::Music, "Music"},                   {keys::PrivacyChecked, "PrivacyChecked"},
      {keys::ClaimedDays, "ClaimedDays"},       {keys::SysString, "sysString"},
      {keys::Rated, "Rated"},
  };
  std::set<std::string_view> distinct;
  for (const auto& [key, text] : names) {
    EXPECT_EQ(key, text);
    distinct.insert(key);
  }
  // A set drops duplicates, so equal sizes prove that no two constants share a text. Two that did
  // would overwrite each other's value.
  EXPECT_EQ(distinct.size(), std::size(names));
}

TEST(SavedKeys, IndexedKeysAppendTheIndexInDecimal) {
  // The star key takes the level first and the chapter second: StarsKey(3, 1) gives
  // LevelNo3Chapter1Stars, and swapped arguments would address another level's stars.
  const std::pair<std::string, const char*> built[] = {
      {LevelsUnlockedKey(0), "LevelsUnlocked0"},
      {LevelsUnlockedKey(1), "LevelsUnlocked1"},
      {PlayerUnlockedKey(0), "PlayerUnlocked0"},
      {PlayerUnlockedKey(10), "PlayerUnlocked10"},
      {GunUnlockedKey(3), "GunUnlocked3"},
      {GunUnlockedKey(120), "GunUnlocked120"},
      {StarsKey(3, 1), "LevelNo3Chapter1Stars"},
      {StarsKey(0, 0), "LevelNo0Chapter0Stars"},
      {StarsKey(12, 0), "LevelNo12Chapter0Stars"},
  };
  for (const auto& [key, text] : built) EXPECT_EQ(key, text);
}

TEST(AddSaturating, AddsAndStopsAtThe32BitLimits) {
  struct Case {
    const char* name;
    std::optional<int> stored;  // nothing: the key is missing
    int delta;
    int def;
    int expected;
  };
  // The default counts only when the key is missing: 1 + 1 gives 2. INT_MAX - 10 + 500 would pass
  // the limit by 490 and stays at INT_MAX, while INT_MAX + INT_MIN is -1 and needs no clamp.
  const Case cases[] = {
      {"reward into an empty balance", std::nullopt, 250, 0, 250},
      {"unlock from the reader's default", std::nullopt, 1, 1, 2},
      {"price taken off", 1500, -1000, 0, 500},
      {"balance may go negative", 100, -1000, 0, -900},
      {"top stops at the maximum", INT_MAX - 10, 500, 0, INT_MAX},
      {"maximum plus maximum", INT_MAX, INT_MAX, 0, INT_MAX},
      {"bottom stops at the minimum", INT_MIN + 10, -500, 0, INT_MIN},
      {"minimum plus minimum", INT_MIN, INT_MIN, 0, INT_MIN},
      {"opposite extremes", INT_MAX, INT_MIN, 0, -1},
      {"default at the edge", std::nullopt, 1, INT_MAX, INT_MAX},
      {"zero keeps the value", 42, 0, 0, 42},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::MemorySavedState state;
    if (c.stored) state.SetInt(keys::TotalCash, *c.stored);
    EXPECT_EQ(AddSaturating(state, keys::TotalCash, c.delta, c.def), c.expected);
    // No case expects 7, so a result that was returned but not stored would show up here.
    EXPECT_EQ(state.GetInt(keys::TotalCash, 7), c.expected);
  }
}

TEST(AddSaturating, StringValueCountsAsMissingAndIsReplaced) {
  engine::MemorySavedState state;
  state.SetString(keys::TotalCash, "500");
  // With no default passed the sum starts from 0. Parsing the stored text would have given 520.
  EXPECT_EQ(AddSaturating(state, keys::TotalCash, 20), 20);
  EXPECT_EQ(state.GetInt(keys::TotalCash), 20);
  // The integer took the place of the text, so reading the key as a string yields the fallback.
  EXPECT_EQ(state.GetString(keys::TotalCash, "gone"), "gone");
}

}  // namespace
}  // namespace level
