// The failure sequence, started by the player's death: the gun warning by chapter, level and owned guns,
// the banner and panel on game time, the event and music, and nothing written to the saved state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Time.h"
#include "level/LevelScene.h"
#include "presentation/AudioSource.h"
#include "shooter/CharacterHealth.h"
#include "support/StepUntil.h"

namespace leveltest {
namespace {

class FailureTest : public LevelScene {
 protected:
  // Goes through the character's own health with damage far above what it holds, so the failure is
  // reached by way of a death and not by calling LevelFail. currentPlayer has to be set, so Begin
  // must come first.
  void Die() { gm().currentPlayer->GetComponent<shooter::CharacterHealth>()->Deal(1e6f); }
};

struct WarningCase {
  const char* name;
  int chapter;
  int levelNo;
  // A gun left out of the list keeps no saved flag at all, which is a different state from a flag
  // saved with a value other than 1.
  std::vector<std::pair<int, int>> guns;  // "GunUnlocked" + index = value
  bool warning;
};
// GoogleTest prints a failing parameter through this operator; without it the struct would be
// shown as raw bytes.
std::ostream& operator<<(std::ostream& os, const WarningCase& c) { return os << c.name; }

class GunWarningTest : public FailureTest, public ::testing::WithParamInterface<WarningCase> {};

// In chapter 0 the warning starts at level 2 and only gun 1 silences it. In chapter 1 it also
// starts at level 2: at level 5 gun 2 silences it while guns 1 and 3 do not, and from level 6 on
// gun 3 does as well.
TEST_P(GunWarningTest, ShownWhereTheOwnedGunsAreTooWeak) {
  const WarningCase& c = GetParam();
  // The flags are written before Begin, so they are in place when the scene loads.
  for (auto [gun, value] : c.guns) saved().SetInt("GunUnlocked" + std::to_string(gun), value);
  Begin("Chapter", c.levelNo, c.chapter);
  Die();
  // activeSelf reads the object's own switch, so the decision can be seen before any frame has run
  // and while the panel above it is still off.
  EXPECT_EQ(At("Canvas/Fail/Panel/GunWarning").activeSelf(), c.warning) << "decided at once";
  // 150 frames of 0.02 s make 3 s of game time, past the 2.5 s at which the panel comes on.
  Frames(150);
  EXPECT_TRUE(Active("Canvas/Fail/Panel"));
  EXPECT_EQ(Active("Canvas/Fail/Panel/GunWarning"), c.warning);
}

// A flag counts as owned only when it is exactly 1: the cases with 2 for gun 1 and 0 for gun 3
// still warn.
INSTANTIATE_TEST_SUITE_P(
    Guns, GunWarningTest,
    ::testing::Values(WarningCase{"FirstChapterLevel0", 0, 0, {}, false},
                      WarningCase{"FirstChapterLevel1", 0, 1, {}, false},
                      WarningCase{"FirstChapterLevel2", 0, 2, {}, true},
                      WarningCase{"FirstChapterLevel2Gun1Owned", 0, 2, {{1, 1}}, false},
                      WarningCase{"FirstChapterLevel2Gun1FlagNotOne", 0, 2, {{1, 2}}, true},
                      WarningCase{"FirstChapterLevel9OtherGunsDoNotHelp", 0, 9, {{2, 1}, {3, 1}}, true},
                      WarningCase{"SecondChapterLevel0", 1, 0, {}, false},
                      WarningCase{"SecondChapterLevel1", 1, 1, {}, false},
                      WarningCase{"SecondChapterLevel2", 1, 2, {}, true},
                      WarningCase{"SecondChapterLevel5", 1, 5, {{1, 1}, {3, 1}}, true},
                      WarningCase{"SecondChapterLevel5Gun2Owned", 1, 5, {{2, 1}}, false},
                      WarningCase{"SecondChapterLevel6", 1, 6, {}, true},
                      WarningCase{"SecondChapterLevel6Gun3Owned", 1, 6, {{3, 1}}, false},
                      WarningCase{"SecondChapterLevel8Gun2Owned", 1, 8, {{2, 1}}, false},
                      WarningCase{"SecondChapterLevel9Gun3FlagNotOne", 1, 9, {{3, 0}}, true},
                      WarningCase{"OtherChapter", 2, 5, {}, false}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(FailureTest, BannerThenPanelOnGameTime) {
  Begin("Gameplay", 0);
  Die();
  // The delays are measured from the game clock at the death, since Begin has already used up some
  // game time.
  const double start = w.clock().time;
  EXPECT_FALSE(statics().isAim);
  // The clip is swapped on source 0, which carried the level music, and no frame has run since the
  // death.
  EXPECT_EQ(gm().thisSources[0]->clip.name(), "EndMusic");
  EXPECT_TRUE(gm().thisSources[0]->isPlaying());
  for (const auto& voice : gm().thisSources[1]->voices()) EXPECT_NE(voice.clip.name(), "MissionComplete") << "no failure sound";

  engine::Time::SetTimeScale(0);
  // 100 frames would be 2 s of real time, well past the banner's 0.5 s, so a delay that ran on
  // real time would show the banner here.
  Frames(100);
  EXPECT_FALSE(Active("Canvas/Fail/Banner")) << "held while paused";
  engine::Time::SetTimeScale(1);
  // The clock is a sum of 0.02 s steps, so the 1e-9 keeps a rounding error from costing one more
  // frame. 0.5 s takes 25 steps, within the limit of 30.
  ASSERT_TRUE(testsupport::StepUntil(w, [&] { return w.clock().time - start >= 0.5 - 1e-9; }, 30,
                                     "0.5 s of game time after the death"));
  EXPECT_TRUE(Active("Canvas/Fail/Banner"));
  EXPECT_FALSE(Active("Canvas/Fail/Panel"));
  // The second form of StepUntil takes its own step, which checks the banner before each frame and
  // so proves it stays on for the whole stretch. From 0.5 s to 2.5 s is 100 frames, within the
  // limit of 110.
  ASSERT_TRUE(testsupport::StepUntil([&] { return w.clock().time - start >= 2.5 - 1e-9; },
                                     [&] {
                                       EXPECT_TRUE(Active("Canvas/Fail/Banner"));
                                       Frames(1);
                                     },
                                     110, "2.5 s of game time after the death"));
  EXPECT_FALSE(Active("Canvas/Fail/Banner"));
  EXPECT_TRUE(Active("Canvas/Fail/Panel"));
}

TEST_F(FailureTest, TheEventNamesChapterAndLevel) {
  Begin("Chapter", 7, 1);
  // Drops the start event that Begin caused, so the one event left must come from the failure.
  w.device().analytics().ClearEvents();
  Die();
  const auto& events = w.device().analytics().events();
  ASSERT_EQ(events.size(), 1u) << "sent at once";
  EXPECT_EQ(events[0].name, "c1_LevelFail");
  EXPECT_EQ(events[0].parameters.at("gameplay").number(), 7);
}

TEST_F(FailureTest, NothingIsWritten) {
  Begin("Chapter", 4, 0);
  // Asserted before the death as well: a key already written by the set-up would make the check at
  // the end meaningless.
  for (const char* key : {"TotalCash", "FirstTime", "LevelsUnlocked0", "ChapterUnlocked", "LevelNo4Chapter0Stars"})
    ASSERT_FALSE(saved().HasKey(key)) << key;
  Die();
  // 4 s of game time, so the whole sequence up to the panel has run before the keys are looked at
  // again.
  Frames(200);
  EXPECT_TRUE(Active("Canvas/Fail/Panel"));
  for (const char* key : {"TotalCash", "FirstTime", "LevelsUnlocked0", "ChapterUnlocked", "LevelNo4Chapter0Stars"})
    EXPECT_FALSE(saved().HasKey(key)) << key;
  EXPECT_EQ(saved().GetInt("LevelNo", -1), 4);
}

// A won level stays won: nothing hurts the player any more, and a failure reported anyway is ignored.
TEST_F(FailureTest, AFailureAfterTheCompletionIsIgnored) {
  Begin("Chapter", 0, 0);
  Frames(2);
  // Killing this bot is what completes the level; 30 frames later, 0.6 s, the completion banner is
  // up.
  Kill("Levels/L0/Group/Bot");
  Frames(30);
  ASSERT_TRUE(Active("Canvas/Complete/Banner"));
  auto* health = gm().currentPlayer->GetComponent<shooter::CharacterHealth>();
  const float before = health->health();
  engine::LogCapture log;
  Die();
  EXPECT_EQ(health->health(), before) << "no damage once the level is complete";
  // The death above does no damage and so reports nothing; the manager's own guard has to be tried
  // by calling it directly.
  gm().LevelFail();
  EXPECT_EQ(log.Count("already completed; ignoring that it failed"), 1);
  // 8 s is more than three times the 2.5 s a failure needs to reach its panel, so a sequence that
  // had started would show.
  Frames(400);
  EXPECT_FALSE(Active("Canvas/Fail/Panel"));
  EXPECT_FALSE(Active("Canvas/Fail/Banner"));
  EXPECT_TRUE(Active("Canvas/Complete/Panel"));
  // The reward for the completion stands, neither taken back nor paid twice.
  EXPECT_EQ(saved().GetInt("TotalCash", 0), 1000);
  EXPECT_EQ(Events(), (std::vector<std::string>{"c0_LevelStart", "c0_LevelComplete"}));
}

TEST_F(FailureTest, ACompletionAfterTheFailureIsIgnored) {
  Begin("Chapter", 0, 0);
  Frames(2);
  Die();
  engine::LogCapture log;
  // Called straight after the death with no frame between, so the failure must already be recorded
  // at once, not when its banner or panel appears.
  gm().LevelComplete();
  EXPECT_EQ(log.Count("already failed; ignoring that it completed"), 1);
  Frames(400);
  EXPECT_TRUE(Active("Canvas/Fail/Panel"));
  EXPECT_FALSE(Active("Canvas/Complete/Banner"));
  // A completion pays out cash, so the missing key shows that its rewards were not given either.
  EXPECT_FALSE(saved().HasKey("TotalCash"));
  EXPECT_EQ(Events(), (std::vector<std::string>{"c0_LevelStart", "c0_LevelFail"}));
}

}  // namespace
}  // namespace leveltest
