// Load-time checks of the menus' data: each array the code indexes is proven long enough, and the
// counts that must agree with the gameplay scenes (levels per chapter, one model per character) do.
// Each case breaks one thing in the fixture main menu and expects the error naming file, object, field.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "MenuChecks.h"
#include "frontend/CharacterGunCounts.h"
#include "frontend/GameplaySceneFacts.h"

namespace frontendtest {
namespace {

using nlohmann::json;

// Builds copies of the fixture main menu, each with one thing broken, and looks for the load error
// that names the broken object and field. Each case is an edit plus the expected path, field and
// message fragment; ExpectReported reads the fixture anew, applies the edit, builds the result and
// searches its errors. The unbroken fixture is built as a baseline. The last two tests call the
// readers of the gameplay scenes directly, once on fixture scenes and once on malformed files
// written to a temporary directory.
class MenuChecksTest : public MenuChecks {};

// The baseline for the cases below: ExpectReported is content with one matching error among
// several, so an error the unbroken fixture already had could satisfy a case whose edit did
// nothing. Warnings count as failures here too.
TEST_F(MenuChecksTest, TheFixtureMenuIsSound) {
  engine::BuildResult r = Build(Fixture());
  for (auto& e : r.errors) ADD_FAILURE() << e.ToString();
  for (auto& e : r.warnings) ADD_FAILURE() << e.ToString();
}

// Other errors beside the expected one are tolerated, since one edit may upset several checks, but
// each of them must name MainMenu.json.
TEST_P(MenuChecksTest, ReportsTheBrokenField) { ExpectReported(GetParam()); }

// These stand at namespace scope so that the lambdas below, which capture nothing, can use them.
const char* kChapterPanel = "Canvas/ChapterSelectionPanel";
const char* kLevelPanel = "Canvas/EpisodeSelectionPanel";
const char* kDailyPanel = "Canvas/DailyRewardPanel";

// Each case's name becomes the ending of a test name, so it must be unique and hold only letters,
// digits and underscores. The expected path is where the check reports, which is often the panel
// that lists a widget and not the widget that was edited.
INSTANTIATE_TEST_SUITE_P(
    Breaks, MenuChecksTest,
    ::testing::Values(
        CheckCase{"LevelCountOffTheGameplayScene",
                  [](json& s) { Fields(s, kChapterPanel, "ChapterSelectionController")["ChapterTotalEpisodes"] = {4, 3}; },
                  kChapterPanel, "ChapterTotalEpisodes[0]", "number of levels of 'GameplayChapter01' (5)"},
        CheckCase{"OneChapterOnly",
                  [](json& s) { Fields(s, kChapterPanel, "ChapterSelectionController")["ChapterTotalEpisodes"] = {5}; },
                  kChapterPanel, "ChapterTotalEpisodes", "one per chapter"},
        CheckCase{"ZeroLevels",
                  [](json& s) { Fields(s, kChapterPanel, "ChapterSelectionController")["ChapterTotalEpisodes"] = {5, 0}; },
                  kChapterPanel, "ChapterTotalEpisodes[1]", "at least 1"},
        CheckCase{"OneLockShort",
                  [](json& s) { Fields(s, kChapterPanel, "ChapterSelectionController")["Locks"].erase(1); },
                  kChapterPanel, "Locks", "one per chapter"},
        CheckCase{"LevelButtonsShort",
                  [](json& s) { Fields(s, kLevelPanel, "EpisodeSelectionController")["Episode01Btns"].erase(4); },
                  kLevelPanel, "Episode01Btns", "one button per level of 'GameplayChapter01' (5)"},
        CheckCase{"LevelButtonStartingAnotherLevel",
                  [](json& s) {
                    // Level1 is entry 1 of Episode01Btns, so an argument of 2 would make it start
                    // the third level. The array keeps its length, which leaves the button's
                    // binding as the thing to report.
                    Fields(s, "Canvas/EpisodeSelectionPanel/Chapter0/Level1", "Button")["onClick"][0]["arg"] = 2;
                  },
                  kLevelPanel, "Episode01Btns[1]", "passes its own index 1"},
        CheckCase{"LevelButtonStartingNothing",
                  [](json& s) {
                    // The button stays in Episode02Btns and only loses its calls, so the count
                    // still fits and the check has to look at what the button does.
                    Fields(s, "Canvas/EpisodeSelectionPanel/Chapter1/Level0", "Button")["onClick"] = json::array();
                  },
                  kLevelPanel, "Episode02Btns[0]", "needs a call of this panel's EpisodeSelect with 0"},
        CheckCase{"LocksShorterThanButtons",
                  [](json& s) { Fields(s, kLevelPanel, "EpisodeSelectionController")["Episode02Locks"].erase(2); },
                  kLevelPanel, "Episode02Locks", "one per button of Episode02Btns"},
        CheckCase{"StarsShorterThanButtons",
                  [](json& s) { Fields(s, kLevelPanel, "EpisodeSelectionController")["Chapter01Stars"].erase(0); },
                  kLevelPanel, "Chapter01Stars", "one per button of Episode01Btns"},
        CheckCase{"StarRowOfTwo",
                  [](json& s) {
                    // Leaves two icons in the row of the third level. The error is expected at the
                    // panel's entry Chapter02Stars[2], not at the row that lost its child.
                    Node(s, "Canvas/EpisodeSelectionPanel/Chapter1/Level2/Stars/Row")["children"].erase(2);
                  },
                  kLevelPanel, "Chapter02Stars[2]", "three star icons"},
        CheckCase{"SixDayButtons",
                  [](json& s) { Fields(s, kDailyPanel, "DailyRewardController")["DailyRewardBtns"].erase(6); },
                  kDailyPanel, "DailyRewardBtns", "one per day of the cycle"},
        CheckCase{"ClaimShorterThanTheButtons",
                  [](json& s) { Fields(s, kDailyPanel, "DailyRewardController")["Claim"].erase(6); },
                  kDailyPanel, "Claim", "one per day button"},
        CheckCase{"ClaimedShorterThanTheButtons",
                  [](json& s) { Fields(s, kDailyPanel, "DailyRewardController")["Claimed"].erase(0); },
                  kDailyPanel, "Claimed", "one per day button"},
        CheckCase{"NoWayOutOfTheDailyReward",
                  [](json& s) {
                    // The confirm button still exists but calls nothing, so the check must look
                    // for a call of OK and not merely for a button under the congratulations
                    // panel.
                    Fields(s, "Canvas/DailyRewardPanel/Congratulations/Confirm", "Button")["onClick"] = json::array();
                  },
                  kDailyPanel, "CongratulationsPanel", "OK"},
        CheckCase{"OneModelForTwoCharacters",
                  [](json& s) { Fields(s, "MainMenu", "MainMenuController")["MainMenuPlayers"].erase(1); },
                  "MainMenu", "MainMenuPlayers", "one model per character (2"},
        CheckCase{"SoundToggleOfOne",
                  [](json& s) { Fields(s, "MainMenu", "MainMenuController")["SoundToggle"].erase(1); },
                  "MainMenu", "SoundToggle", "the looks for off, then on"},
        CheckCase{"MusicToggleOfThree",
                  [](json& s) {
                    // The pair is checked for its exact length: a third look is refused just as
                    // the single one in the case above.
                    Fields(s, "MainMenu", "MainMenuController")["MusicToggle"].push_back("Canvas/SettingsPanel/Music");
                  },
                  "MainMenu", "MusicToggle", "the looks for off, then on"},
        CheckCase{"OneAudioSource", [](json& s) { Node(s, "MainMenu")["components"].erase(1); }, "MainMenu", "thisSources",
                  "needs two"},
        CheckCase{"NoRateLink", [](json& s) { Fields(s, "MainMenu", "MainMenuController")["RateUsURL"] = ""; }, "MainMenu",
                  "RateUsURL", "\"rate\""},
        CheckCase{"LoadingScreenInactive", [](json& s) { Node(s, "Canvas/Loading")["active"] = false; }, "Canvas/Loading",
                  "", "must be active when the scene loads"},
        CheckCase{"LoadingUnderAnInactiveParent", [](json& s) { Node(s, "Canvas")["active"] = false; }, "Canvas/Loading",
                  "", "('Canvas' is not)"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// These counts, 5 and 3 levels and 2 characters, are what the cases above measure the menu's
// arrays against. A change to the fixture gameplay scenes has to be carried into both places.
TEST_F(MenuChecksTest, ReadsTheLevelAndCharacterCountsOfTheGameplayScenes) {
  // One string serves all the calls, so the check after MainMenu also shows that a later failure
  // puts its own reason there. MainMenu can be read but has no GameManager, which is a different
  // failure from a missing file.
  std::string problem;
  auto first = frontend::ReadGameplaySceneFacts(w, "GameplayChapter01", &problem);
  ASSERT_TRUE(first) << problem;
  EXPECT_EQ(first->levels, 5);
  EXPECT_EQ(first->characters, 2);
  auto second = frontend::ReadGameplaySceneFacts(w, "GameplayChapter02", &problem);
  ASSERT_TRUE(second) << problem;
  EXPECT_EQ(second->levels, 3);
  EXPECT_FALSE(frontend::ReadGameplaySceneFacts(w, "NoSuchScene", &problem));
  EXPECT_NE(problem.find("'NoSuchScene' cannot be read"), std::string::npos) << problem;
  EXPECT_FALSE(frontend::ReadGameplaySceneFacts(w, "MainMenu", &problem));
  EXPECT_NE(problem.find("has no GameManager"), std::string::npos) << problem;
}

// The menu reads the gameplay scenes' raw files before the loader has judged them: data the loader
// refuses (a template that copies itself, a type that is no name) must not hang or throw here.
TEST_F(MenuChecksTest, ReadsGameplaySceneDataTheLoaderRefusesWithoutFailing) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running at the same time out of each other's directory.
  const fs::path root = fs::temp_directory_path() / ("menu-facts-" + std::to_string(::getpid()));
  fs::create_directories(root / "scenes");
  fs::create_directories(root / "templates");
  // The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
  // closed before a reader opens it. Self contains itself twice: unbounded expansion would double
  // at each level and reach 1024 copies after ten.
  std::ofstream(root / "templates" / "Self.json")
      << R"({"name": "Self", "children": [{"template": "Self"}, {"template": "Self"}]})";
  // The component whose type is the number 7 stands before CharacterWeapons, so a reader must get
  // past it to find the two guns.
  std::ofstream(root / "templates" / "Soldier.json")
      << R"({"name": "Soldier", "children": [{"template": "Self"}],
             "components": [{"type": 7}, {"type": "CharacterWeapons", "fields": {"Guns": ["a", "b"]}}]})";
  // The array and the null given as types precede the real GameManager for the same reason. The
  // second player's path, Loop/Self, leads into the template that copies itself.
  std::ofstream(root / "scenes" / "Looped.json") << R"({"objects": [
      {"name": "Loop", "template": "Self"},
      {"name": "Soldiers", "children": [{"name": "One", "template": "Soldier"}]},
      {"name": "Levels", "children": [{"name": "L0"}]},
      {"name": "Manager", "components": [{"type": ["GameManager"]}, {"type": null},
          {"type": "GameManager", "fields": {"Levels": "Levels", "Players": ["Soldiers/One", "Loop/Self"]}}]}]})";
  // A second world has its own asset root, so the fixture's world keeps pointing at the front-end
  // data.
  engine::World other;
  other.SetAssetRoot(root.string());
  std::string problem;
  auto facts = frontend::ReadGameplaySceneFacts(other, "Looped", &problem);
  ASSERT_TRUE(facts) << problem;
  // The one level is L0, the only child of the Levels object; the two characters are the two
  // entries of Players.
  EXPECT_EQ(facts->levels, 1);
  EXPECT_EQ(facts->characters, 2);
  auto guns = frontend::ReadCharacterGunCounts(other, "Looped", &problem);
  ASSERT_TRUE(guns) << problem;
  // The soldier's list gives 2. Loop/Self has no weapon list, which yields -1 in its place and
  // does not fail the whole read.
  EXPECT_EQ(*guns, (std::vector<int>{2, -1}));
  // The fixture's world is made the current one again because this test created another.
  w.MakeCurrent();
  fs::remove_all(root);
}

}  // namespace
}  // namespace frontendtest
