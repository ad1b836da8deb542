// `trevanix play` as the README runs it: the whole game from the launch screen through the menus into
// levels and back, played headless by the scripted player, and what the save file holds afterwards.
#include <cstdlib>
#include <string>
#include <vector>

#include "app/ProgramRun.h"
#include "storage/SavedState.h"

namespace {

using apptest::ProgramOutput;

class PlayTest : public apptest::ProgramRun {
 protected:
  ProgramOutput Play(const std::string& now, int levels, std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"play", "--headless", "--levels", std::to_string(levels), "--save", Save(),
                                     "--now", now, "--seed", "3"};
    args.insert(args.end(), more.begin(), more.end());
    return Trevanix(args);
  }
  /// The rewards the completion panels showed, in order.
  static std::vector<int> Rewards(const ProgramOutput& r) {
    std::vector<int> out;
    for (auto& l : r.lines)
      if (auto at = l.find("reward: "); at != std::string::npos) out.push_back(std::atoi(l.c_str() + at + 8));
    return out;
  }
};

TEST_F(PlayTest, AFreshGameGoesFromLaunchThroughTwoLevelsAndHome) {
  ProgramOutput r = Play("2026-12-23T10:00:00", 2);
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  // Each screen and tap in the order a player meets them.
  const std::vector<std::string> order = {
      "screen: launch",          "tap: accept the privacy notice", "screen: daily reward", "tap: daily reward day 1",
      "tap: confirm the daily reward", "tap: play",                "tap: chapter 0",       "tap: chapter 0 level 0",
      "tap: continue",           "screen: level 0 of chapter 0",   "stars: ",              "tap: next",
      "screen: level selection", "tap: chapter 0 level 1",         "screen: level 1 of chapter 0", "tap: home",
      "summary: 2 of 2 levels completed"};
  size_t from = 0;
  for (const std::string& step : order) {
    size_t i = from;
    while (i < r.lines.size() && r.lines[i].find(step) == std::string::npos) ++i;
    ASSERT_LT(i, r.lines.size()) << "'" << step << "' missing, or before the step it follows\n" << r.out;
    from = i + 1;
  }
  EXPECT_EQ(r.Count("unexpected: "), 0) << r.out;
  EXPECT_EQ(r.Count("stopped: "), 0) << r.out;

  const std::vector<int> rewards = Rewards(r);
  ASSERT_EQ(rewards.size(), 2u) << r.out;
  auto saved = engine::OpenSavedState(Save());
  EXPECT_EQ(saved->GetInt("PrivacyChecked", 0), 1);
  EXPECT_EQ(saved->GetInt("ClaimedDays", -1), 1);
  EXPECT_TRUE(saved->HasKey("sysString"));
  // Day 1 of the daily reward plus what both completion panels showed.
  EXPECT_EQ(saved->GetInt("TotalCash", 0), 100 + rewards[0] + rewards[1]);
  EXPECT_GE(saved->GetInt("LevelNo0Chapter0Stars", 0), 1);
  EXPECT_GE(saved->GetInt("LevelNo1Chapter0Stars", 0), 1);
  EXPECT_EQ(saved->GetInt("LevelsUnlocked0", 0), 3);
  EXPECT_EQ(saved->GetInt("FirstTime", 0), 1);
}

TEST_F(PlayTest, ALaterRunSkipsTheNoticeAndPlaysTheNextOpenLevel) {
  ASSERT_EQ(Play("2026-12-23T10:00:00", 1).code, 0);
  struct Case {
    const char* now;
    bool rewardDue;  // 23 h after the last claim the next day's reward is due
    int claimed;     // "ClaimedDays" after the run
    const char* level;
  };
  const Case cases[] = {
      {"2026-12-23T20:00:00", false, 1, "tap: chapter 0 level 1"},
      {"2026-12-24T20:00:01", true, 2, "tap: chapter 0 level 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now);
    ProgramOutput r = Play(c.now, 1);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.Count("tap: accept the privacy notice"), 0) << r.out;
    EXPECT_EQ(r.Count("screen: daily reward"), c.rewardDue ? 1 : 0) << r.out;
    EXPECT_EQ(r.Count(c.level), 1) << r.out;
    EXPECT_EQ(engine::OpenSavedState(Save())->GetInt("ClaimedDays", -1), c.claimed);
  }
}

TEST_F(PlayTest, AGunWarningSendsTheBotToBuyTheGunBeforeItTriesAgain) {
  // Each level's first attempt is lost until a failure shows the gun warning: on the first chapter that is
  // its level 2, which asks for gun 1; the cash of levels 0 and 1 and the day's reward pays for it.
  ProgramOutput r = Play("2026-12-23T10:00:00", 3, {"--lose-until-warned"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  const std::vector<std::string> order = {
      "screen: level 2 of chapter 0 (GameplayChapter01), attempt 1, playing to lose", "gun warning shown",
      "tap: home, to buy gun 1", "tap: guns", "tap: gun 1", "tap: buy gun 1", "tap: yes, buy gun 1",
      "gun 1 owned and selected", "tap: start", "screen: level 2 of chapter 0 (GameplayChapter01), attempt 2",
      "gun in hand: Carbine", "summary: 3 of 3 levels completed"};
  size_t from = 0;
  for (const std::string& step : order) {
    size_t i = from;
    while (i < r.lines.size() && r.lines[i].find(step) == std::string::npos) ++i;
    ASSERT_LT(i, r.lines.size()) << "'" << step << "' missing, or before the step it follows\n" << r.out;
    from = i + 1;
  }
  // The warning showed once: the levels before it were lost without one.
  EXPECT_EQ(r.Count("gun warning shown"), 1) << r.out;
  const std::vector<int> rewards = Rewards(r);
  ASSERT_EQ(rewards.size(), 3u) << r.out;
  auto saved = engine::OpenSavedState(Save());
  EXPECT_EQ(saved->GetInt("GunUnlocked1", 0), 1);
  EXPECT_EQ(saved->GetInt("SelectedGun", 0), 1);
  const int price = 100 + rewards[0] + rewards[1] - std::atoi(r.After("gun 1 owned and selected (cash ").c_str());
  EXPECT_GT(price, 0) << r.out;
  EXPECT_EQ(saved->GetInt("TotalCash", 0), 100 + rewards[0] + rewards[1] + rewards[2] - price);
  EXPECT_GE(saved->GetInt("LevelNo2Chapter0Stars", 0), 1);
}

TEST_F(PlayTest, TheWholeGameFromAFreshSave) {
  ProgramOutput r = Play("2026-12-23T10:00:00", 14);
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_EQ(r.Count("summary: 14 of 14 levels completed"), 1) << r.out;
  // The second chapter is entered once the first chapter's last level is done.
  EXPECT_LT(r.Line("screen: level 4 of chapter 0"), r.Line("tap: chapter 1")) << r.out;
  auto saved = engine::OpenSavedState(Save());
  for (int level = 0; level < 5; ++level)
    EXPECT_GE(saved->GetInt("LevelNo" + std::to_string(level) + "Chapter0Stars", 0), 1) << level;
  for (int level = 0; level < 9; ++level)
    EXPECT_GE(saved->GetInt("LevelNo" + std::to_string(level) + "Chapter1Stars", 0), 1) << level;
  EXPECT_EQ(saved->GetInt("ChapterUnlocked", 0), 2);
}

TEST_F(PlayTest, WithoutAdFillTheGamePlaysOnAndShowsNoAd) {
  ProgramOutput r = Play("2026-12-23T10:00:00", 1, {"--no-fill"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_GT(r.Count("ad request: "), 0) << r.out;
  EXPECT_EQ(r.Count("ad shown: "), 0) << r.out;
  EXPECT_EQ(r.Count("summary: 1 of 1 levels completed"), 1) << r.out;
}

TEST_F(PlayTest, ABadClockIsRefused) {
  ProgramOutput r = Play("23/12/2026", 1);
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("is not a local time"), std::string::npos) << r.err;
  EXPECT_EQ(r.Count("screen: "), 0) << r.out;
}

}  // namespace
