// The completion sequence, played through the fixture chapter's one-checkpoint levels: the stars and
// their conditions, the count-up and reward, the unlocks and the stars record, and when each is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Time.h"
#include "level/LevelScene.h"
#include "level/LevelsUnlockedCases.h"
#include "presentation/Animator.h"
#include "presentation/AudioSource.h"
#include "scene/SceneManager.h"
#include "shooter/CharacterHealth.h"
#include "storage/SavedState.h"
#include "support/StepUntil.h"
#include "ui/Text.h"
#include "ui/Toggle.h"
#include "ui/UiInput.h"

namespace leveltest {
namespace {

// Ends in a slash, so a child's name can be appended directly, as in kPanel + "Total".
const std::string kPanel = "Canvas/Complete/Panel/";

// Complete stops at the kill, before the sequence has played. Each test then steps the frames
// itself, so it can look at any moment in between.
class CompletionTest : public LevelScene {
 protected:
  /// Plays level levelNo of the fixture chapter up to its one kill (the player stands in its only
  /// checkpoint from the start); health and play time are set just before the kill.
  void Complete(int levelNo, int chapter, float health = 400, float playTime = 10) {
    Begin("Chapter", levelNo, chapter);
    Frames(2);
    // The two frames let the checkpoint notice the player and set the group size to 1. Without
    // that, the single kill below would not finish the level.
    ASSERT_EQ(gm().TotalEnemies, 1) << "the player entered the level's checkpoint";
    gm().currentPlayer->GetComponent<shooter::CharacterHealth>()->SetHealth(health);
    // Set after the frames above, so they add nothing: the play time at the kill is exactly the
    // value passed in.
    gm().gameplayTime = playTime;
    Kill("Levels/L" + std::to_string(levelNo) + "/Group/Bot");
  }
  /// Steps 10 s of game time: past the whole sequence (3.5 s, then four count-ups of a little over 1 s).
  void RunToTheEnd(double dt = 0.02) {
    // With the default step this is 10 / 0.02 = 500 frames; the sequence needs about 3.5 + 4 x
    // 1.02 = 7.6 s.
    Frames(int(10 / dt), dt);
    // The total counts up last, so its animator being enabled shows that the three star rewards
    // have already had their turn.
    ASSERT_TRUE(Get<engine::Animator>(kPanel + "Total").enabled()) << "the total's count-up never began";
  }
  std::string TextAt(const std::string& path) { return Get<engine::Text>(path).text; }
  /// Steps until the object at path is active, at most 10 s of game time; false when it never is.
  ::testing::AssertionResult StepUntilActive(const std::string& path) {
    // 500 default frames of 0.02 s make up the 10 s.
    return testsupport::StepUntil(w, [&] { return Active(path); }, 500, path + " to show");
  }
};

struct StarCase {
  const char* name;
  int chapter;
  float health;
  float playTime;  // at the kill; the stars are worked out 0.5 s later (two frames of 0.25 s)
  bool star2, star3;
  // What each reward line shows in the end: the star's base amount, or "X" when the star was
  // missed. The amounts are not multiplied by the chapter.
  const char* texts[3];
  // Sum of the earned amounts times (chapter + 1): stars one and three in chapter 1 give (800 +
  // 100) x 2 = 1800.
  int total;
};
std::ostream& operator<<(std::ostream& os, const StarCase& c) { return os << c.name; }

class StarTest : public CompletionTest, public ::testing::WithParamInterface<StarCase> {};

// The fixture's time limit is 60 s for every level.
TEST_P(StarTest, StarsTextsAndTotal) {
  const StarCase& c = GetParam();
  // A non-zero balance shows that the reward is added to the cash and does not replace it: 250 +
  // 1000 = 1250.
  saved().SetInt("TotalCash", 250);
  Complete(0, c.chapter, c.health, c.playTime);
  // 0.25 has an exact binary value, so 59.5 + 0.5 lands on the 60 s limit without rounding error,
  // and 59.75 + 0.5 gives 60.25, just over it.
  Frames(2, 0.25);  // exactly 0.5 s: the stars are worked out with the time read now
  // Star one comes with completing the level, whatever the health and time.
  const bool earned[3] = {true, c.star2, c.star3};
  RunToTheEnd();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("star " + std::to_string(i + 1));
    const std::string n = std::to_string(i);
    EXPECT_EQ(At(kPanel + "Star" + n).activeSelf(), earned[i]);
    EXPECT_EQ(Get<engine::Toggle>(kPanel + "Check" + n).isOn(), earned[i]);
    EXPECT_EQ(Get<engine::Animator>(kPanel + "Reward" + n).enabled(), earned[i]);
    EXPECT_EQ(TextAt(kPanel + "Reward" + n), c.texts[i]);
    EXPECT_EQ(Get<engine::Text>(kPanel + "Reward" + n).color, earned[i] ? engine::Color::White() : engine::Color::Red());
  }
  EXPECT_EQ(TextAt(kPanel + "Total"), std::to_string(c.total));
  EXPECT_TRUE(Get<engine::Animator>(kPanel + "Total").enabled());
  EXPECT_EQ(saved().GetInt("TotalCash", 0), 250 + c.total);
  // The two bools add as 0 or 1, so the record expected is between 1 and 3.
  const int stars = 1 + c.star2 + c.star3;
  EXPECT_EQ(saved().GetInt("LevelNo0Chapter" + std::to_string(c.chapter) + "Stars", 0), stars);
}

// Both conditions include their limit: health 200 earns star two and 199.9 does not; 60 s earns
// star three and 60.25 s does not. The chapter cases change the total while the three texts stay
// the same.
INSTANTIATE_TEST_SUITE_P(
    Stars, StarTest,
    ::testing::Values(StarCase{"AllThreeFirstChapter", 0, 400, 10, true, true, {"800", "100", "100"}, 1000},
                      StarCase{"AllThreeSecondChapterDoublesTheTotalOnly", 1, 400, 10, true, true, {"800", "100", "100"}, 2000},
                      StarCase{"HealthExactly200EarnsStar2", 0, 200, 10, true, true, {"800", "100", "100"}, 1000},
                      StarCase{"Health199Point9DoesNot", 0, 199.9f, 10, false, true, {"800", "X", "100"}, 900},
                      StarCase{"TimeEqualToTheLimitEarnsStar3", 0, 400, 59.5f, true, true, {"800", "100", "100"}, 1000},
                      StarCase{"TimeJustOverTheLimitDoesNot", 0, 400, 59.75f, true, false, {"800", "100", "X"}, 900},
                      StarCase{"StarOneAlone", 0, 10, 59.75f, false, false, {"800", "X", "X"}, 800},
                      StarCase{"SecondChapterStarsOneAndThree", 1, 199.9f, 59.5f, false, true, {"800", "X", "100"}, 1800},
                      StarCase{"ThirdChapterValueTriples", 2, 400, 10, true, true, {"800", "100", "100"}, 3000}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(CompletionTest, TheSequenceRunsOnGameTimeAndSavesTheResultWithTheStars) {
  saved().SetInt("TotalCash", 100);
  Complete(1, 0);
  // All later times are measured from here. Game time stands still during the pause below, so the
  // pause does not shift them.
  const double start = w.clock().time;
  EXPECT_FALSE(statics().isAim);
  EXPECT_EQ(gm().thisSources[0]->clip.name(), "EndMusic") << "the level music is replaced at once";
  EXPECT_TRUE(gm().thisSources[0]->isPlaying());

  engine::Time::SetTimeScale(0);  // paused: the sequence waits
  Frames(100);
  EXPECT_FALSE(Active("Canvas/Complete/Banner"));
  // Neither key may exist yet: the result belongs to the 0.5 s mark, which has not been reached
  // while time is stopped.
  EXPECT_FALSE(saved().HasKey("LevelNo1Chapter0Stars"));
  EXPECT_FALSE(saved().HasKey("FirstTime"));
  engine::Time::SetTimeScale(1);

  // The checks run before each frame, so they cover every moment up to the mark. The 1e-9 absorbs
  // rounding from adding up steps of 0.02 s; 25 frames are needed and 30 allowed.
  ASSERT_TRUE(testsupport::StepUntil([&] { return w.clock().time - start >= 0.5 - 1e-9; },
                                     [&] {
                                       EXPECT_FALSE(Active("Canvas/Complete/Banner"));
                                       EXPECT_EQ(saved().GetInt("TotalCash", 0), 100);
                                       Frames(1);
                                     },
                                     30, "0.5 s of game time after the kill"));
  EXPECT_TRUE(Active("Canvas/Complete/Banner"));
  EXPECT_EQ(saved().GetInt("LevelNo1Chapter0Stars", 0), 3) << "the result is saved with the banner";
  // 100 saved before plus the full 1000 for three stars in chapter 0, paid here although the panel
  // has yet to count it up.
  EXPECT_EQ(saved().GetInt("TotalCash", 0), 1100);
  EXPECT_EQ(saved().GetInt("FirstTime", 0), 1);

  // The banner stays for 3 s, which is 150 frames; the limit of 180 leaves some slack.
  ASSERT_TRUE(testsupport::StepUntil(w, [&] { return w.clock().time - start >= 3.5 - 1e-9; }, 180,
                                     "3.5 s of game time after the kill"));
  EXPECT_FALSE(Active("Canvas/Complete/Banner"));
  EXPECT_TRUE(Active("Canvas/Complete/Panel"));

  // Four count-ups of a little over one second each, the last one the total's.
  ASSERT_TRUE(testsupport::StepUntil(
      w, [&] { return Get<engine::Animator>(kPanel + "Total").enabled() && TextAt(kPanel + "Total") == "1000"; }, 1000,
      "the total to show 1000"));
  // Together these bound the end between 7.5 s and 7.9 s after the kill, so the four count-ups
  // must run one after another and not side by side.
  EXPECT_GT(w.clock().time - start, 3.5 + 4 * 1.0);
  EXPECT_LT(w.clock().time - start, 3.5 + 4 * 1.1);
  RunToTheEnd();
  EXPECT_EQ(saved().GetInt("TotalCash", 0), 1100) << "the count-up only shows the reward: it is paid once";
}

struct ResultLeaveCase {
  const char* name;
  bool duringTheCountUp;  // else in the frame the stars are decided
  // Clicked in order with no frames between them in this test, so the pause menu's buttons must be
  // usable as soon as the pause button is clicked.
  std::vector<const char*> taps;
  const char* scene;  // loaded by the last tap
};
std::ostream& operator<<(std::ostream& os, const ResultLeaveCase& c) { return os << c.name; }

class ResultLeaveTest : public CompletionTest, public ::testing::WithParamInterface<ResultLeaveCase> {};

// Level 4 of the first chapter, the highest unlocked one: its completion writes every key of a result.
TEST_P(ResultLeaveTest, LeavingOnceTheStarsAreDecidedKeepsTheWholeResult) {
  const ResultLeaveCase& c = GetParam();
  saved().SetInt("TotalCash", 100);
  // Levels count from 0, so 5 open levels make level 4 the last open one. Completing it raises the
  // count to 6 and, in chapter 0, also writes "ChapterUnlocked".
  saved().SetInt("LevelsUnlocked0", 5);
  Complete(4, 0);
  ASSERT_TRUE(StepUntilActive("Canvas/Complete/Banner"));
  if (c.duringTheCountUp) {
    // The Next button showing means the panel has replaced the banner, so the count-ups are still
    // to finish.
    ASSERT_TRUE(StepUntilActive(kPanel + "Next"));
  }
  for (const char* tap : c.taps) ASSERT_TRUE(engine::UiInput::Click(w, tap)) << tap;
  Frames(2);
  ASSERT_EQ(engine::SceneManager::Of(w).activeSceneName(), c.scene);
  // 600 frames are 12 s, longer than the whole sequence. If it carried on in the new scene and
  // paid again, the cash would pass 1100.
  Frames(600);
  EXPECT_EQ(saved().GetInt("TotalCash", 0), 1100);
  EXPECT_EQ(saved().GetInt("LevelsUnlocked0", 0), 6);
  EXPECT_EQ(saved().GetInt("ChapterUnlocked", 0), 2);
  EXPECT_EQ(saved().GetInt("LevelNo4Chapter0Stars", 0), 3);
  EXPECT_EQ(saved().GetInt("FirstTime", 0), 1);
}

INSTANTIATE_TEST_SUITE_P(
    SceneChanges, ResultLeaveTest,
    ::testing::Values(
        ResultLeaveCase{"HomeFromPauseDuringTheBanner", false, {"Canvas/HUD/PauseBtn", "Canvas/Pause/Home"}, "MainMenu"},
        ResultLeaveCase{"RestartFromPauseDuringTheBanner", false, {"Canvas/HUD/PauseBtn", "Canvas/Pause/Restart"}, "Chapter"},
        ResultLeaveCase{"NextDuringTheCountUp", true, {"Canvas/Complete/Panel/Next"}, "MainMenu"},
        ResultLeaveCase{"RestartDuringTheCountUp", true, {"Canvas/Complete/Panel/Restart"}, "Chapter"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

/// A store that logs every batch opened and closed and every write, in order.
class BatchLog : public engine::MemorySavedState {
 public:
  // One line per call: "begin", "end", or the key and its value, such as "TotalCash = 1100".
  std::vector<std::string> entries;

  // Batches are logged but not passed on to the base class. Each write still goes straight to the
  // store, so reads inside a batch see it.
  void BeginBatch() override { entries.push_back("begin"); }
  void EndBatch() override { entries.push_back("end"); }
  void SetInt(std::string_view key, int value) override {
    entries.push_back(std::string(key) + " = " + std::to_string(value));
    MemorySavedState::SetInt(key, value);
  }
  void SetString(std::string_view key, std::string_view value) override {
    // Strings are logged in quotes, so a stored "1" cannot be mistaken for the integer 1.
    entries.push_back(std::string(key) + " = \"" + std::string(value) + "\"");
    MemorySavedState::SetString(key, value);
  }
};

struct BatchCase {
  const char* name;
  int chapter, levelNo;
  int unlockedBefore;  // "LevelsUnlocked" + chapter
  // Every write expected between "begin" and "end", in any order, in the log's format.
  std::vector<std::string> writes;
};
std::ostream& operator<<(std::ostream& os, const BatchCase& c) { return os << c.name; }

class BatchTest : public CompletionTest, public ::testing::WithParamInterface<BatchCase> {
 protected:
  BatchTest() {
    auto store = std::make_shared<BatchLog>();
    // Taken before the move below, which leaves store empty.
    batchLog = store.get();
    w.SetSavedState(std::move(store));
  }
  // Not owned: it stays valid as long as the world keeps this store, so a test here must not set
  // another one.
  BatchLog* batchLog;
};

TEST_P(BatchTest, TheResultIsWrittenInOneBatchWhenTheStarsAreDecided) {
  const BatchCase& c = GetParam();
  // Done by hand instead of through Complete, because the log has to be cleared between loading
  // the level and the kill. Health and play time keep their values from the level start, which the
  // cases expect to earn three stars.
  saved().SetInt("TotalCash", 100);
  saved().SetInt("LevelsUnlocked" + std::to_string(c.chapter), c.unlockedBefore);
  saved().SetInt("LevelNo", c.levelNo);
  saved().SetInt("Chapter", c.chapter);
  Load("Chapter");
  DismissObjective();
  Frames(2);
  // Drops the writes made by the setup and the level start, leaving the completion's own.
  batchLog->entries.clear();
  Kill("Levels/L" + std::to_string(c.levelNo) + "/Group/Bot");
  ASSERT_TRUE(testsupport::StepUntil([&] { return Active("Canvas/Complete/Banner"); },
                                     [&] {
                                       EXPECT_TRUE(batchLog->entries.empty()) << "nothing before the stars are decided";
                                       Frames(1);
                                     },
                                     100, "the completion banner"));
  // front() and back() need at least one entry.
  ASSERT_FALSE(batchLog->entries.empty());
  EXPECT_EQ(batchLog->entries.front(), "begin");
  EXPECT_EQ(batchLog->entries.back(), "end") << "closed in the frame the stars are decided";
  RunToTheEnd();
  // Guards the trimmed copy below: with fewer than two entries its range would be invalid.
  ASSERT_GE(batchLog->entries.size(), 2u);
  EXPECT_EQ(batchLog->entries.front(), "begin");
  EXPECT_EQ(batchLog->entries.back(), "end") << "nothing is written after the batch";
  // One "begin" and one "end", already known to be first and last, mean every write lies inside a
  // single batch.
  EXPECT_EQ(std::count(batchLog->entries.begin(), batchLog->entries.end(), "begin"), 1);
  EXPECT_EQ(std::count(batchLog->entries.begin(), batchLog->entries.end(), "end"), 1);
  std::vector<std::string> writes(batchLog->entries.begin() + 1, batchLog->entries.end() - 1);
  std::vector<std::string> expected = c.writes;
  // Both lists are sorted because the order of writes within the batch is left open; a missing,
  // extra or repeated write still fails.
  std::sort(writes.begin(), writes.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(writes, expected);
}

// Cash starts at 100, so the totals are 100 + 1000 in chapter 0 and 100 + 2000 in chapter 1. The
// replay of level 2 with 9 levels open must not write the unlock keys at all, not even with
// unchanged values.
INSTANTIATE_TEST_SUITE_P(
    Results, BatchTest,
    ::testing::Values(BatchCase{"EveryKeyOfAResult", 0, 4, 5,
                                {"LevelsUnlocked0 = 6", "ChapterUnlocked = 2", "LevelNo4Chapter0Stars = 3", "TotalCash = 1100",
                                 "FirstTime = 1"}},
                      BatchCase{"AReplayUnlocksNothing", 1, 2, 9,
                                {"LevelNo2Chapter1Stars = 3", "TotalCash = 2100", "FirstTime = 1"}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(CompletionTest, TheCountUpRisesFromZeroToTheReward) {
  Complete(0, 0);
  engine::Text& first = Get<engine::Text>(kPanel + "Reward0");
  // Waits for the animator as well as the object, so that recording starts with the count-up
  // itself.
  ASSERT_TRUE(testsupport::StepUntil(
      w, [&] { return Active(kPanel + "Reward0") && Get<engine::Animator>(kPanel + "Reward0").enabled(); }, 250,
      "the first star's count-up"));
  std::vector<int> shown;
  double began = w.clock().time;
  // Asking for a recorded value as well makes the step run at least once, even if the text were
  // already "800".
  ASSERT_TRUE(testsupport::StepUntil([&] { return first.text == "800" && !shown.empty(); },
                                     [&] {
                                       // Needs a number in the text: std::stoi throws on an empty
                                       // one, which would fail the test.
                                       shown.push_back(std::stoi(first.text));
                                       EXPECT_EQ(TextAt(kPanel + "Reward1"), "") << "the next star waits for this one";
                                       Frames(1);
                                     },
                                     100, "the first star's count-up to reach 800"));
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown.front(), 0);
  // Equal neighbours are allowed, as two frames may show the same whole number.
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]);
  EXPECT_LE(shown.back(), 800);
  EXPECT_GT(w.clock().time - began, 1.0) << "it counts for as long as the fraction is at most 1";
}

// With frames of 0.25 s the fraction reaches exactly 1, and that frame still shows its value.
TEST_F(CompletionTest, TheCountUpShowsEveryFrameWhileTheFractionIsAtMostOne) {
  Complete(0, 0);
  // Steps of 0.25 s are used from the start, so 40 of them make up the same 10 s limit.
  ASSERT_TRUE(testsupport::StepUntil(w, [&] { return Active(kPanel + "Reward0"); }, 40, "the first star's reward", 0.25));
  std::vector<std::string> shown;
  // The second star's text stays empty until its turn, so its first value marks the end of the
  // first count-up. Each pass records the text before stepping.
  ASSERT_TRUE(testsupport::StepUntil([&] { return !TextAt(kPanel + "Reward1").empty(); },
                                     [&] {
                                       shown.push_back(TextAt(kPanel + "Reward0"));
                                       Frames(1, 0.25);
                                     },
                                     20, "the second star's count-up"));
  // 800 times the fractions 0, 0.25, 0.5, 0.75 and 1. Stopping as soon as the fraction reached 1
  // would lose the last entry.
  EXPECT_EQ(shown, (std::vector<std::string>{"0", "200", "400", "600", "800"}));
  EXPECT_EQ(TextAt(kPanel + "Reward0"), "800");
  EXPECT_EQ(TextAt(kPanel + "Reward1"), "0") << "the next star starts in the frame the last one ends";
}

struct UnlockCase {
  const char* name;
  int chapter;
  int levelNo;
  int unlockedBefore;  // "LevelsUnlocked" + chapter; -1: never saved
  int unlockedAfter;
  bool chapterUnlocked;  // "ChapterUnlocked" written 2
};
std::ostream& operator<<(std::ostream& os, const UnlockCase& c) { return os << c.name; }

class UnlockTest : public CompletionTest, public ::testing::WithParamInterface<UnlockCase> {};

// Level n is the highest open one when the stored count is n + 1. Level 3 with 4 open gives 5,
// while level 1 with 5 open and level 3 with 2 open change nothing.
TEST_P(UnlockTest, OnlyTheHighestUnlockedLevelUnlocksTheNext) {
  const UnlockCase& c = GetParam();
  const std::string key = "LevelsUnlocked" + std::to_string(c.chapter);
  if (c.unlockedBefore >= 0) saved().SetInt(key, c.unlockedBefore);
  Complete(c.levelNo, c.chapter);
  // 40 frames are 0.8 s, past the 0.5 s mark at which the unlocks are saved.
  Frames(40);
  // A missing key reads as 1, the one level open in a fresh save; completing level 0 then stores
  // 2.
  EXPECT_EQ(saved().GetInt(key, 1), c.unlockedAfter);
  EXPECT_EQ(saved().GetInt("ChapterUnlocked", -1), c.chapterUnlocked ? 2 : -1);
  // 1 - chapter swaps 0 and 1. For chapter 3 it would give -2, so that case skips the check.
  if (c.chapter == 0 || c.chapter == 1) {
    EXPECT_FALSE(saved().HasKey("LevelsUnlocked" + std::to_string(1 - c.chapter))) << "the other chapter is untouched";
  }
}

// Completing level 4 of chapter 0 writes "ChapterUnlocked" on a replay too, although the level
// count stays at 9; level 4 of chapter 1 leaves that key alone.
INSTANTIATE_TEST_SUITE_P(Unlocks, UnlockTest,
                         ::testing::Values(UnlockCase{"FirstLevelOfAFreshSave", 0, 0, -1, 2, false},
                                           UnlockCase{"ReplayUnlocksNothing", 0, 1, 5, 5, false},
                                           UnlockCase{"HighestUnlocked", 0, 3, 4, 5, false},
                                           UnlockCase{"ALevelPastTheUnlockedOnesUnlocksNothing", 0, 3, 2, 2, false},
                                           UnlockCase{"Level4OfTheFirstChapterUnlocksTheSecond", 0, 4, 5, 6, true},
                                           UnlockCase{"Level4ReplayedStillUnlocksTheSecondChapter", 0, 4, 9, 9, true},
                                           UnlockCase{"Level4OfTheSecondChapterDoesNot", 1, 4, 5, 6, false},
                                           UnlockCase{"SecondChapterFreshSave", 1, 0, -1, 2, false},
                                           UnlockCase{"OtherChapterKeepsTheRule", 3, 0, -1, 2, false}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

class StoredUnlockTest : public CompletionTest, public ::testing::WithParamInterface<LevelsUnlockedCase> {};

// Whatever is stored, completing the last level open opens the next one; once all are completed nothing is
// written, so a value past the end stays as it was.
TEST_P(StoredUnlockTest, CompletingTheLastOpenLevelOpensTheNext) {
  const LevelsUnlockedCase& c = GetParam();
  constexpr int kCount = 10;  // the fixture chapter's levels
  const int stored = c.stored(kCount);
  // The number of open levels that the stored value is taken to mean; it can differ from the raw
  // value.
  const int open = c.read(kCount);
  saved().SetInt("LevelsUnlocked1", stored);
  // Created before the level begins, so that lines logged while it loads are caught too.
  engine::LogCapture log;
  // Turns the count into the last open level's index: 3 open gives level 2, and 11 open is capped
  // at 10 and gives level 9.
  Complete(std::min(open, kCount) - 1, 1);
  // Fails first if the fixture chapter's size changes, since every expected value here is worked
  // out from kCount.
  ASSERT_EQ(gm().levelCount(), kCount);
  Frames(40);
  EXPECT_EQ(saved().GetInt("LevelsUnlocked1", 0), open <= kCount ? open + 1 : stored);
  // The space after the number keeps a stored 1 from also matching a line about 10 or 11.
  EXPECT_EQ(log.Count("\"LevelsUnlocked1\" = " + std::to_string(stored) + " "), c.warns ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Values, StoredUnlockTest, ::testing::ValuesIn(kLevelsUnlockedCases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// No key can name a negative chapter: the record and the unlock are left out, with an error line.
TEST_F(CompletionTest, ANegativeChapterWritesNoChapterKeys) {
  engine::LogCapture log;
  saved().SetInt("TotalCash", 40);
  Complete(4, -1);
  RunToTheEnd();
  EXPECT_EQ(log.Count("\"Chapter\" = -1"), 1);
  // The chapter 0 keys are checked to show that a negative chapter is not treated as the first
  // one. Level 4 is used because there it would write all three.
  for (const char* key : {"LevelsUnlocked0", "LevelNo4Chapter0Stars", "ChapterUnlocked"}) EXPECT_FALSE(saved().HasKey(key)) << key;
  EXPECT_EQ(saved().GetInt("TotalCash", 0), 40) << "each star pays its base x (chapter + 1) = 0";
  // The star still shows its base amount; the chapter's factor of 0 affects the total and the
  // payment.
  EXPECT_EQ(TextAt(kPanel + "Reward0"), "800");
  EXPECT_EQ(TextAt(kPanel + "Total"), "0");
}

struct RecordCase {
  const char* name;
  int stored;  // -1: never saved
  float health;
  float playTime;
  // The higher of the stored record and the stars earned now.
  int expected;
};
std::ostream& operator<<(std::ostream& os, const RecordCase& c) { return os << c.name; }

class RecordTest : public CompletionTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(RecordTest, TheStarsRecordOnlyRises) {
  const RecordCase& c = GetParam();
  if (c.stored >= 0) saved().SetInt("LevelNo2Chapter1Stars", c.stored);
  Complete(2, 1, c.health, c.playTime);
  Frames(40);
  EXPECT_EQ(saved().GetInt("LevelNo2Chapter1Stars", -1), c.expected);
}

// Health 10 misses star two and a play time of 100 s misses star three, so 10 with 10 s earns two
// stars and 400 with 100 s also earns two. A stored 3 therefore survives a run of two.
INSTANTIATE_TEST_SUITE_P(Records, RecordTest,
                         ::testing::Values(RecordCase{"FirstCompletionOneStar", -1, 10, 100, 1},
                                           RecordCase{"ThreeStoredTwoEarned", 3, 10, 10, 3},
                                           RecordCase{"OneStoredThreeEarned", 1, 400, 10, 3},
                                           RecordCase{"EqualKept", 2, 400, 100, 2},
                                           RecordCase{"ZeroStoredIsRaised", 0, 10, 100, 1}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

struct EndEventCase {
  const char* name;
  int chapter;
  const char* event;  // null: none
};
std::ostream& operator<<(std::ostream& os, const EndEventCase& c) { return os << c.name; }

class CompleteEventTest : public CompletionTest, public ::testing::WithParamInterface<EndEventCase> {};

TEST_P(CompleteEventTest, TheCompletionEventGoesWithTheBanner) {
  const EndEventCase& c = GetParam();
  Complete(6, c.chapter);
  // Removes whatever was sent before this point, so that the completion's event is the only one
  // expected.
  w.device().analytics().ClearEvents();
  // 20 frames reach 0.4 s and the next 10 reach 0.6 s, one check on each side of the 0.5 s mark.
  Frames(20);
  EXPECT_TRUE(w.device().analytics().events().empty()) << "not before 0.5 s";
  Frames(10);
  const auto& events = w.device().analytics().events();
  if (!c.event) {
    EXPECT_TRUE(events.empty());
    return;
  }
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, c.event);
  // The parameter carries the level number passed to Complete, while the chapter is part of the
  // event's name.
  EXPECT_EQ(events[0].parameters.at("gameplay").number(), 6);
}

INSTANTIATE_TEST_SUITE_P(Events, CompleteEventTest,
                         ::testing::Values(EndEventCase{"FirstChapter", 0, "c0_LevelComplete"},
                                           EndEventCase{"SecondChapter", 1, "c1_LevelComplete"},
                                           EndEventCase{"OtherChapter", 4, nullptr}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

struct EndSoundCase {
  const char* name;
  int sound, music;  // -1: never saved
  bool completeSound;
  bool endMusic;
};
std::ostream& operator<<(std::ostream& os, const EndSoundCase& c) { return os << c.name; }

class EndSoundTest : public CompletionTest, public ::testing::WithParamInterface<EndSoundCase> {};

TEST_P(EndSoundTest, TheCompletionSoundAndMusicFollowTheSettings) {
  const EndSoundCase& c = GetParam();
  if (c.sound >= 0) saved().SetInt("Sound", c.sound);
  if (c.music >= 0) saved().SetInt("Music", c.music);
  Complete(0, 0);
  int completeSounds = 0;
  // Adds 1 for each voice playing the clip, so a sound started twice would fail as well. No frames
  // are stepped after Complete: the sound must start with the kill, not with the banner.
  for (const auto& voice : gm().thisSources[1]->voices()) completeSounds += voice.clip.name() == "MissionComplete";
  EXPECT_EQ(completeSounds, c.completeSound ? 1 : 0);
  // With music off the level's clip stays in place and the source is silent; the end music is not
  // even assigned.
  EXPECT_EQ(gm().thisSources[0]->clip.name(), c.endMusic ? "EndMusic" : "LevelMusic");
  EXPECT_EQ(gm().thisSources[0]->isPlaying(), c.endMusic);
}

// A setting that was never saved counts as on, and a value other than 1, here 0 or 2, as off.
// Sound and music are switched separately.
INSTANTIATE_TEST_SUITE_P(Settings, EndSoundTest,
                         ::testing::Values(EndSoundCase{"Defaults", -1, -1, true, true},
                                           EndSoundCase{"SoundOff", 0, 1, false, true},
                                           EndSoundCase{"MusicOff", 1, 0, true, false},
                                           EndSoundCase{"BothOtherValues", 2, 2, false, false}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace leveltest
