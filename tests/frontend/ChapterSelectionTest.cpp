// The chapter panel: locked chapters, and the progress count-up (100 points per second of game time, from
// "00%" to the share of completed levels) after which the chapter button takes taps.
#include "MenuScene.h"
#include "core/Time.h"
#include "frontend/ChapterSelectionController.h"
#include "level/LevelsUnlockedCases.h"
#include "ui/Image.h"

namespace frontendtest {
namespace {

// Drives the chapter panel as a player would: a test writes its save keys, opens the menu, taps
// Play, steps frames and reads the texts, fills and locks. The keys have to be written before
// Open, because the panel takes its progress from them. A frame is 1/60 s of game time, so the
// count-up gains about 1.67 points in each.
class ChapterSelectionTest : public MenuScene {
 protected:
  std::string Chapter(int c) { return std::string(kChapters) + "/Chapter" + std::to_string(c); }
  std::string Percent(int c) { return TextAt(Chapter(c) + "/Progress/Text"); }
  float Fill(int c) { return Get<engine::Image>(Chapter(c) + "/Progress/Fill").fillAmount(); }
  void Open() {
    OpenMenu();
    ASSERT_TRUE(Click("Canvas/MainMenuPanel/Play"));
  }
};

// Pads to two digits but does not limit the value: 100 keeps its three digits and -20 its sign.
TEST(PercentText, AtLeastTwoDigits) {
  EXPECT_EQ(frontend::ChapterSelectionController::PercentText(0), "00%");
  EXPECT_EQ(frontend::ChapterSelectionController::PercentText(5), "05%");
  EXPECT_EQ(frontend::ChapterSelectionController::PercentText(40), "40%");
  EXPECT_EQ(frontend::ChapterSelectionController::PercentText(100), "100%");
  EXPECT_EQ(frontend::ChapterSelectionController::PercentText(-20), "-20%");
}

// A stored level value is one more than the number of completed levels: 3 means two are done,
// which is 40% of chapter 0's five.
struct ProgressCase {
  const char* name;
  int chaptersUnlocked;  // 0: key absent
  int levels0, levels1;  // "LevelsUnlocked" 0 and 1; 0: key absent
  const char* text0;
  float fill0;
  const char* text1;  // null: chapter 1 locked
  float fill1;
};

class ProgressTest : public ChapterSelectionTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressTest, CountsUpToTheCompletedShareThenTakesTaps) {
  const ProgressCase& c = GetParam();
  if (c.chaptersUnlocked) saved().SetInt("ChapterUnlocked", c.chaptersUnlocked);
  if (c.levels0) saved().SetInt("LevelsUnlocked0", c.levels0);
  if (c.levels1) saved().SetInt("LevelsUnlocked1", c.levels1);
  Open();
  // Read before any frame has run, so the panel must show its start values as soon as it opens.
  EXPECT_EQ(Percent(0), "00%");
  EXPECT_FLOAT_EQ(Fill(0), 0);
  EXPECT_FALSE(Interactable(Chapter(0)));  // the scene makes them wait for their count-up
  Frames(90);  // 1.5 s of game time: past the longest count-up
  EXPECT_EQ(Percent(0), c.text0);
  EXPECT_FLOAT_EQ(Fill(0), c.fill0);
  EXPECT_FALSE(Shown(Chapter(0) + "/Lock"));
  // A null text1 stands for a locked chapter, which shows its lock, hides its progress and stays
  // closed to taps even after the wait.
  if (c.text1) {
    EXPECT_EQ(Percent(1), c.text1);
    EXPECT_FLOAT_EQ(Fill(1), c.fill1);
    EXPECT_FALSE(Shown(Chapter(1) + "/Lock"));
    EXPECT_TRUE(Interactable(Chapter(1)));
  } else {
    EXPECT_TRUE(Shown(Chapter(1) + "/Lock"));
    EXPECT_FALSE(Interactable(Chapter(1)));
    EXPECT_FALSE(Shown(Chapter(1) + "/Progress"));
  }
  // Comes last because a tap on a chapter leaves this panel. It must work at 0% too, once the
  // count-up is over.
  EXPECT_TRUE(Click(Chapter(0)));
}

// The text drops the fraction while the fill keeps it: two of three levels read 66%, not 67%,
// beside a fill of 2/3. A stored 8 in a chapter of five levels stops at 100%.
INSTANTIATE_TEST_SUITE_P(
    Saves, ProgressTest,
    ::testing::Values(ProgressCase{"Fresh", 0, 0, 0, "00%", 0, nullptr, 0},
                      ProgressCase{"TwoOfFive", 0, 3, 0, "40%", 0.4f, nullptr, 0},
                      ProgressCase{"AllFive", 0, 6, 0, "100%", 1, nullptr, 0},
                      ProgressCase{"SecondChapterOpen", 2, 6, 0, "100%", 1, "00%", 0},
                      ProgressCase{"OneOfThree", 2, 6, 2, "100%", 1, "33%", 1.0f / 3},
                      ProgressCase{"PastTheLevelCountShowsAllCompleted", 2, 8, 3, "100%", 1, "66%", 2.0f / 3}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

class ChapterProgressLevelsUnlockedTest : public ChapterSelectionTest,
                                 public ::testing::WithParamInterface<leveltest::LevelsUnlockedCase> {};

// Each chapter's value is taken against its own level count: 5 levels in chapter 0, 3 in chapter 1.
TEST_P(ChapterProgressLevelsUnlockedTest, ShowsFromNoneToAllCompletedAndLeavesTheValueStored) {
  const leveltest::LevelsUnlockedCase& c = GetParam();
  const int counts[2] = {5, 3};
  saved().SetInt("ChapterUnlocked", 2);
  // The value is built from each chapter's own level count, so one case fits both five and three
  // levels.
  for (int ch = 0; ch < 2; ++ch) saved().SetInt("LevelsUnlocked" + std::to_string(ch), c.stored(counts[ch]));
  Open();
  Frames(90);
  for (int ch = 0; ch < 2; ++ch) {
    SCOPED_TRACE("chapter " + std::to_string(ch));
    // read gives the value the game should work with, again one above the completed levels. A read
    // value of 3 gives 2, so 100 * 2 / 5 = 40 in chapter 0 and, by integer division, 100 * 2 / 3 =
    // 66 in chapter 1.
    const int completed = c.read(counts[ch]) - 1;
    EXPECT_EQ(Percent(ch), frontend::ChapterSelectionController::PercentText(100 * completed / counts[ch]));
    EXPECT_FLOAT_EQ(Fill(ch), float(completed) / float(counts[ch]));
    EXPECT_TRUE(Interactable(Chapter(ch)));
    const std::string key = "LevelsUnlocked" + std::to_string(ch);
    // The space after the number keeps a value such as 3 from matching a longer one such as 30.
    EXPECT_EQ(log.Count("\"" + key + "\" = " + std::to_string(c.stored(counts[ch])) + " "), c.warns ? 1 : 0);
    EXPECT_EQ(saved().GetInt(key, 0), c.stored(counts[ch])) << "not rewritten";
  }
  // One warning for each chapter and no others in the whole log.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warns ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Values, ChapterProgressLevelsUnlockedTest, ::testing::ValuesIn(leveltest::kLevelsUnlockedCases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(ChapterSelectionTest, TheCountUpRunsOnGameTime) {
  saved().SetInt("LevelsUnlocked0", 3);  // 40 %
  Open();
  Frames(12);  // 0.2 s
  // Eleven frames of progress at 100 points per second give 18.3, cut to 18.
  EXPECT_EQ(Percent(0), "18%");  // the first frame shows the start, each later one 1/60 s more
  EXPECT_FALSE(Interactable(Chapter(0)));
  engine::Time::SetTimeScale(0);
  Frames(1);  // shows the count reached, then stands
  const std::string frozen = Percent(0);
  // Twelve steps of 1/60 s come to 20 points, but rounding in the sum can leave it just below,
  // which is cut to 19.
  EXPECT_TRUE(frozen == "19%" || frozen == "20%") << frozen;
  Frames(120);
  EXPECT_EQ(Percent(0), frozen);
  EXPECT_FALSE(Interactable(Chapter(0)));
  engine::Time::SetTimeScale(1);
  // About 20 points remain, or 12 frames, so 20 frames are enough if the count goes on from where
  // it stood.
  Frames(20);
  EXPECT_EQ(Percent(0), "40%");
  EXPECT_TRUE(Interactable(Chapter(0)));
}

TEST_F(ChapterSelectionTest, ReopeningStartsOverFromZero) {
  saved().SetInt("LevelsUnlocked0", 3);
  Open();
  Frames(60);
  // Makes sure the count had finished; otherwise the 00% below could simply mean it never ran.
  ASSERT_EQ(Percent(0), "40%");
  ASSERT_TRUE(Click(std::string(kChapters) + "/Back"));
  ASSERT_TRUE(Click("Canvas/MainMenuPanel/Play"));
  EXPECT_EQ(Percent(0), "00%");
  EXPECT_FLOAT_EQ(Fill(0), 0);
}

TEST_F(ChapterSelectionTest, AChapterButtonWritesTheChapterBeforeLevelSelectionReadsIt) {
  saved().SetInt("ChapterUnlocked", 2);
  // Starts from the other chapter, so level selection shows Chapter1 only if the button stored its
  // number first; the reverse order would show Chapter0.
  saved().SetInt("Chapter", 0);
  Open();
  Frames(30);
  ASSERT_TRUE(Click(Chapter(1)));
  EXPECT_EQ(saved().GetInt("Chapter", -1), 1);
  EXPECT_FALSE(Shown(kChapters));
  EXPECT_TRUE(Shown(kLevels));
  EXPECT_TRUE(Shown(std::string(kLevels) + "/Chapter1"));
  EXPECT_FALSE(Shown(std::string(kLevels) + "/Chapter0"));
}

}  // namespace
}  // namespace frontendtest
