// The level panel: the chosen chapter's level buttons with their locks and stars; a tapped level is
// recorded and its gameplay scene loads behind the loading screen, entered only by the continue control,
// which shows once the load's progress reaches 0.855 (0.95 of its held 0.9).
#include <algorithm>
#include <map>

#include "MenuScene.h"
#include "frontend/EpisodeSelectionController.h"
#include "frontend/LoadingLevelController.h"
#include "level/GameManager.h"
#include "level/LevelsUnlockedCases.h"
#include "level/SavedKeys.h"
#include "support/StepUntil.h"

namespace frontendtest {
namespace {

// Follows a level from its saved unlock count to its running gameplay scene. A test seeds the
// chapter, unlock and star keys, then passes through the main and chapter panels to the level
// panel, which turns those keys into buttons. A tap stores the level number and hands the
// chapter's scene to the loading controller, whose pending operation the tests advance frame by
// frame until the continue control shows. The menu, loader and game manager are reached through
// per-world statics, and these must be looked up again once a scene has been replaced.
class EpisodeSelectionTest : public MenuScene {
 protected:
  std::string Level(int c, int i) { return std::string(kLevels) + "/Chapter" + std::to_string(c) + "/Level" + std::to_string(i); }
  int StarsShown(int c, int i) {
    int n = 0;
    for (int s = 0; s < 3; ++s) n += Shown(Level(c, i) + "/Stars/Row/Star" + std::to_string(s));
    return n;
  }
  /// Opens level selection on the saved chapter.
  void OpenLevels() {
    OpenMenu();
    Frames(1);  // the loading screen gets ready on its first frame
    // The same word goes to two different handlers: the first opens the chapter panel, the second
    // goes on from there to the level panel. Keys the panels read must be saved before this helper
    // runs.
    menu().MainMenuBtnAction("chapter");
    menu().ChapterSelectionBtnAction("chapter");
  }
};

struct LevelCase {
  const char* name;
  int chapter;
  int unlocked;  // 0: key absent
  // Keyed by level index, with the value as stored, which may lie outside 0 to 3. A level left out
  // has no star key at all.
  std::map<int, int> stars;
  int open;            // levels 0 to open - 1 are open
  std::map<int, int> iconsShown;
};

class LevelButtonsTest : public EpisodeSelectionTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelButtonsTest, OpenLevelsShowTheirStarsLockedOnesTheirLock) {
  const LevelCase& c = GetParam();
  saved().SetInt("Chapter", c.chapter);
  // A zero leaves the key unwritten, so the fresh case tests the default, where the first level is
  // open, and not a stored 0.
  if (c.unlocked) saved().SetInt("LevelsUnlocked" + std::to_string(c.chapter), c.unlocked);
  // The key takes the level first and the chapter second, the reverse of the order in the Level
  // path helper.
  for (auto [level, stars] : c.stars) saved().SetInt(level::StarsKey(level, c.chapter), stars);
  OpenLevels();
  const int counts[2] = {5, 3};
  for (int ch = 0; ch < 2; ++ch) {
    EXPECT_EQ(Shown(std::string(kLevels) + "/Chapter" + std::to_string(ch)), ch == c.chapter) << "chapter " << ch;
    // For a chapter that does not exist both rounds stop here, which leaves the check that neither
    // chapter's button group is shown.
    if (ch != c.chapter) continue;
    for (int i = 0; i < counts[ch]; ++i) {
      SCOPED_TRACE("level " + std::to_string(i));
      const bool open = i < c.open;
      EXPECT_EQ(Shown(Level(ch, i) + "/Lock"), !open);
      EXPECT_EQ(Interactable(Level(ch, i)), open);
      EXPECT_EQ(Shown(Level(ch, i) + "/Stars"), open);
      const auto it = c.iconsShown.find(i);
      const int icons = it == c.iconsShown.end() ? 0 : it->second;
      // The lock wins over the save: a locked level with two stored stars must still show none.
      EXPECT_EQ(StarsShown(ch, i), open ? icons : 0);
    }
  }
}

// Stars are cut to the three icons, so 4 and 1000 both fill the row and -1 shows none. The unlock
// count is held between one level and the chapter's size: -3 opens the first level, and 99 opens
// three in chapter 1.
INSTANTIATE_TEST_SUITE_P(
    Saves, LevelButtonsTest,
    ::testing::Values(LevelCase{"Fresh", 0, 0, {}, 1, {}},
                      LevelCase{"SomeStars", 0, 4, {{0, 3}, {1, 2}, {3, 1}}, 4, {{0, 3}, {1, 2}, {3, 1}}},
                      LevelCase{"AboveThreeShowsTheWholeRow", 0, 2, {{0, 4}, {1, 1000}}, 2, {{0, 3}, {1, 3}}},
                      LevelCase{"NegativeShowsNone", 0, 2, {{0, -1}}, 2, {}},
                      LevelCase{"StarsOfALockedLevelStayHidden", 0, 1, {{3, 2}}, 1, {}},
                      LevelCase{"SecondChapter", 1, 2, {{0, 2}}, 2, {{0, 2}}},
                      LevelCase{"AllOpenAndMore", 1, 99, {}, 3, {}},
                      LevelCase{"NegativeOpensTheFirst", 0, -3, {}, 1, {}},
                      LevelCase{"UnknownChapterShowsNothing", 2, 3, {}, 0, {}},
                      LevelCase{"NegativeChapterShowsNothing", -1, 3, {}, 0, {}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

class LevelButtonsLevelsUnlockedTest : public EpisodeSelectionTest,
                                 public ::testing::WithParamInterface<leveltest::LevelsUnlockedCase> {};

// Chapter 0 has 5 level buttons, chapter 1 has 3.
TEST_P(LevelButtonsLevelsUnlockedTest, OpensFromTheFirstLevelToAllWithOneWarningAndLeavesTheValueStored) {
  const leveltest::LevelsUnlockedCase& c = GetParam();
  const int counts[2] = {5, 3};
  for (int ch = 0; ch < 2; ++ch) {
    SCOPED_TRACE("chapter " + std::to_string(ch));
    const std::string key = "LevelsUnlocked" + std::to_string(ch);
    // The shared cases derive their stored value from the number of levels, so one table tests the
    // limits of a chapter with five levels and of one with three.
    const int stored = c.stored(counts[ch]);
    saved().SetInt("Chapter", ch);
    saved().SetInt(key, stored);
    OpenMenu();
    Frames(1);
    menu().MainMenuBtnAction("chapter");
    // The clear also drops what the previous round of the loop logged, so the counts below belong
    // to the level panel alone.
    log.Clear();  // the chapter panel has read it too
    menu().ChapterSelectionBtnAction("chapter");
    // The value read may exceed the number of buttons, and the surplus opens nothing.
    const int open = std::min(c.read(counts[ch]), counts[ch]);
    for (int i = 0; i < counts[ch]; ++i) {
      SCOPED_TRACE("level " + std::to_string(i));
      EXPECT_EQ(Shown(Level(ch, i) + "/Lock"), i >= open);
      EXPECT_EQ(Interactable(Level(ch, i)), i < open);
    }
    // The space after the number closes the match, so a stored 1 is not also found in a message
    // about 10.
    EXPECT_EQ(log.Count("\"" + key + "\" = " + std::to_string(stored) + " "), c.warns ? 1 : 0) << "one read for all buttons";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warns ? 1 : 0);
    EXPECT_EQ(saved().GetInt(key, 0), stored) << "not rewritten";
  }
}

INSTANTIATE_TEST_SUITE_P(Values, LevelButtonsLevelsUnlockedTest, ::testing::ValuesIn(leveltest::kLevelsUnlockedCases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(ReadyToContinue, AtNinetyFivePercentOfTheHeldProgress) {
  struct Case {
    float progress;
    bool ready;
  };
  // The bound is inclusive: 0.854 still waits and 0.855 is ready. It is a product of
  // floating-point numbers, so rewriting the expression can move it by a rounding step and make
  // the control miss this exact value.
  for (Case c : {Case{0, false}, Case{0.5f, false}, Case{0.85f, false}, Case{0.854f, false}, Case{0.855f, true},
                 Case{0.86f, true}, Case{0.9f, true}, Case{1, true}})
    EXPECT_EQ(frontend::LoadingLevelController::ReadyToContinue(c.progress), c.ready) << c.progress;
}

TEST_F(EpisodeSelectionTest, ATappedLevelLoadsItsChapterAndIsEnteredOnlyOnTap) {
  saved().SetInt("Chapter", 1);
  // Two unlocked levels open indices 0 and 1, so the test taps the last open one, and a mix-up
  // between count and index would show.
  saved().SetInt("LevelsUnlocked1", 2);
  OpenLevels();
  const std::string cont = "Canvas/Loading/Image/Continue";
  EXPECT_FALSE(Shown("Canvas/Loading/Image"));
  ASSERT_TRUE(Click(Level(1, 1)));
  EXPECT_EQ(saved().GetInt("LevelNo", -1), 1);
  EXPECT_TRUE(Shown("Canvas/Loading/Image"));
  EXPECT_FALSE(Shown(cont));

  auto* loader = frontend::LoadingLevelController::Statics(w).instance;
  ASSERT_NE(loader, nullptr);
  ASSERT_NE(loader->operations, nullptr);
  // The routine reads the progress at its step, before the frame's end moves the load on.
  for (int frames = 0; frames < 30 && !Shown(cont); ++frames) {
    const float before = loader->operations->progress();
    Frames(1);
    EXPECT_EQ(Shown(cont), before >= 0.855f) << "progress " << before;
  }
  ASSERT_TRUE(Shown(cont)) << "the continue control never showed; progress " << loader->operations->progress();
  // Two more seconds' worth of frames at sixty a second, to show that a finished load does not
  // enter the level by itself.
  Frames(120);
  EXPECT_EQ(ActiveScene(), "MainMenu");
  EXPECT_TRUE(Shown("Canvas/Loading/Image"));

  ASSERT_TRUE(Click(cont));
  Frames(1);
  // Scene names count chapters from one and the saved key counts from zero, so chapter 1 leads to
  // GameplayChapter02.
  EXPECT_EQ(ActiveScene(), "GameplayChapter02");
  auto* gm = level::GameManager::Statics(w).instance;
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(level::GameManager::Statics(w).levelNo, 1);
  // The menu's controllers clear their statics when their scene goes, so the loader pointer taken
  // earlier must not be used from here on.
  EXPECT_EQ(frontend::LoadingLevelController::Statics(w).instance, nullptr);
  EXPECT_EQ(frontend::MainMenuController::Statics(w).instance, nullptr);
}

TEST_F(EpisodeSelectionTest, ChapterZeroLoadsTheFirstGameplayScene) {
  OpenLevels();
  ASSERT_TRUE(Click(Level(0, 0)));
  EXPECT_TRUE(Shown("Canvas/Loading/Image/Text"));
  ASSERT_TRUE(testsupport::StepUntil(w, [&] { return Shown("Canvas/Loading/Image/Continue"); }, 30,
                                     "the loading screen's continue control", 1.0 / 60));
  EXPECT_FALSE(Shown("Canvas/Loading/Image/Text")) << "the loading line makes way for the control";
  ASSERT_TRUE(Click("Canvas/Loading/Image/Continue"));
  Frames(1);
  EXPECT_EQ(ActiveScene(), "GameplayChapter01");
}

TEST_F(EpisodeSelectionTest, AnUnknownChapterRecordsTheLevelAndLoadsNothing) {
  OpenLevels();
  // Changed after the panel was built, so the call below must read the chapter at the moment of
  // the tap. The level number is stored before the chapter is found to be unknown, which is why it
  // changes although nothing loads.
  saved().SetInt("Chapter", 7);
  Get<frontend::EpisodeSelectionController>(kLevels).EpisodeSelect(2);
  EXPECT_EQ(saved().GetInt("LevelNo", -1), 2);
  EXPECT_FALSE(Shown("Canvas/Loading/Image"));
  Frames(30);
  EXPECT_EQ(ActiveScene(), "MainMenu");
  EXPECT_EQ(frontend::LoadingLevelController::Statics(w).instance->operations, nullptr);
}

TEST_F(EpisodeSelectionTest, ASecondTapWhileLoadingStartsNoSecondLoad) {
  // Level 2 has to be open for this test to mean anything; on a locked level the second tap would
  // be refused by the lock and not by the loading picture.
  saved().SetInt("LevelsUnlocked0", 3);
  OpenLevels();
  ASSERT_TRUE(Click(Level(0, 0)));
  auto* loader = frontend::LoadingLevelController::Statics(w).instance;
  const auto first = loader->operations;
  Frames(1);
  // The loading picture covers the level buttons: a second tap reaches none of them.
  EXPECT_FALSE(Click(Level(0, 2)));
  EXPECT_EQ(loader->operations, first);
  EXPECT_EQ(saved().GetInt("LevelNo", -1), 0);
  ASSERT_TRUE(testsupport::StepUntil(w, [&] { return Shown("Canvas/Loading/Image/Continue"); }, 30,
                                     "the loading screen's continue control", 1.0 / 60));
  ASSERT_TRUE(Click("Canvas/Loading/Image/Continue"));
  Frames(1);
  EXPECT_EQ(ActiveScene(), "GameplayChapter01");
  EXPECT_EQ(level::GameManager::Statics(w).levelNo, 0);
}

TEST_F(EpisodeSelectionTest, AFailedLoadGivesTheLevelPanelBack) {
  OpenLevels();
  auto* loader = frontend::LoadingLevelController::Statics(w).instance;
  loader->LoadLevel("NoSuchScene");
  EXPECT_TRUE(Shown("Canvas/Loading/Image"));
  Frames(5);
  // The failed operation stays on the loader instead of being reset, so being non-null does not
  // mean that a load is running. The later tap is proved by an operation that has not failed.
  EXPECT_TRUE(loader->operations->failed());
  EXPECT_FALSE(Shown("Canvas/Loading/Image"));
  EXPECT_EQ(ActiveScene(), "MainMenu");
  EXPECT_EQ(log.Count("Scene 'NoSuchScene' could not be loaded; back to level selection"), 1);
  // A later tap loads again.
  ASSERT_TRUE(Click(Level(0, 0)));
  EXPECT_NE(loader->operations, nullptr);
  EXPECT_FALSE(loader->operations->failed());
}

TEST_F(EpisodeSelectionTest, TheLoadingScreenIsReadyBeforeTheFirstFrameWithItsControlHidden) {
  OpenMenu();
  Frames(1);
  auto* loader = frontend::LoadingLevelController::Statics(w).instance;
  ASSERT_NE(loader, nullptr);
  EXPECT_EQ(&loader->gameObject(), &At("Canvas/Loading"));
  // Asks for the control's own flag, because its parent picture is hidden at this point and would
  // make it count as not shown either way. A control left on would appear together with the
  // picture.
  EXPECT_FALSE(At("Canvas/Loading/Image/Continue").activeSelf());
}

}  // namespace
}  // namespace frontendtest
