// The main menu: its commands, the back control's steps (each on the state the earlier ones left), the
// exit confirmation, the sound and music settings, the cash texts, the selected model and the return
// from a level onto level selection.
#include <optional>
#include <set>

#include "MenuScene.h"
#include "level/MainMenuReturn.h"
#include "presentation/AudioSource.h"

namespace frontendtest {
namespace {

// Checks the menu's navigation by comparing the complete set of open panels after each command,
// tap or back step, so a panel left open fails a test just as one that did not open. This list
// decides which panels are compared; one missing from it would go unnoticed. Saved keys and the
// return flag are set before the menu opens, since it reads them while opening. The model text has
// one digit per character, 1 for shown, so "01" is the second soldier alone and "00" means both
// are hidden.
const std::vector<std::string> kPanels = {kMain, kPlayer, kGuns, kChapters, kLevels, kSettings, kExit, kDaily};

class MainMenuTest : public MenuScene {
 protected:
  std::set<std::string> ShownPanels() {
    std::set<std::string> out;
    for (const std::string& p : kPanels)
      if (Shown(p)) out.insert(p);
    return out;
  }
  /// The menu's first audio source, its music.
  engine::AudioSource& Music() { return Get<engine::AudioSource>("MainMenu"); }
};

TEST_F(MainMenuTest, OpensOnTheMainPanelWithTheSelectedModelAndTheCash) {
  saved().SetInt("TotalCash", 1234);
  saved().SetInt("SelectedPlayer", 1);
  OpenMenu();
  EXPECT_EQ(ShownPanels(), std::set<std::string>{kMain});
  EXPECT_EQ(Models(), "01");
  // The cash is written to the texts of panels that are still closed as well, so opening one later
  // shows the right sum without another refresh.
  for (const char* path : {"Canvas/MainMenuPanel/Cash", "Canvas/PlayerSelectionPanel/Cash", "Canvas/GunsSelectionPanel/Cash"})
    EXPECT_EQ(TextAt(path), "1234") << path;
  EXPECT_TRUE(Music().isPlaying());
}

struct CommandCase {
  const char* name;
  const char* command;
  // Commands that leave the main panel also hide the models, while those that open a link or do
  // nothing leave both in place.
  const char* opens;  // the panel that replaces the main panel; null when it stays
  const char* link;   // the link opened; null for none
};

class CommandTest : public MainMenuTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(CommandTest, EachCommandClicksThenDoesItsOneThing) {
  const CommandCase& c = GetParam();
  OpenMenu();
  const int clicks = Clicks();
  menu().MainMenuBtnAction(c.command);
  EXPECT_EQ(Clicks(), clicks + 1);
  if (c.opens) {
    EXPECT_EQ(ShownPanels(), std::set<std::string>{c.opens});
    EXPECT_EQ(Models(), "00");
  } else {
    EXPECT_EQ(ShownPanels(), std::set<std::string>{kMain});
    EXPECT_EQ(Models(), "10");
  }
  const auto& links = w.device().links().requests();
  if (c.link) {
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].url, c.link);
  } else {
    EXPECT_TRUE(links.empty());
  }
  // The exit command just opens the confirmation; quitting takes the Yes button there.
  EXPECT_EQ(w.device().quitCount(), 0);
}

// Commands are matched exactly, so "Chapter" with a capital opens nothing. The click sound comes
// before the match, which is why even an unknown command is heard.
INSTANTIATE_TEST_SUITE_P(
    Commands, CommandTest,
    ::testing::Values(CommandCase{"player", "player", kPlayer, nullptr}, CommandCase{"guns", "guns", kGuns, nullptr},
                      CommandCase{"chapter", "chapter", kChapters, nullptr},
                      CommandCase{"settings", "settings", kSettings, nullptr}, CommandCase{"exit", "exit", kExit, nullptr},
                      CommandCase{"more", "more", nullptr, "https://play.google.com/store/apps/developer?id=Trevanix+Games"},
                      CommandCase{"rate", "rate", nullptr, "https://play.google.com/store/apps/details?id=com.trevanix.robotshooter"},
                      CommandCase{"policy", "policy", nullptr, "https://trevanix.example.com/privacy-policy"},
                      CommandCase{"WrongCase", "Chapter", nullptr, nullptr}, CommandCase{"Empty", "", nullptr, nullptr}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(MainMenuTest, TheMenusButtonsPassTheirCommands) {
  OpenMenu();
  ASSERT_TRUE(Click("Canvas/MainMenuPanel/Player"));
  EXPECT_TRUE(Shown(kPlayer));
  ASSERT_TRUE(Click("Canvas/PlayerSelectionPanel/Start"));
  // Start on the player and gun panels goes forward to the chapters, and Back from there returns
  // to the main panel, not to the panel the user came from.
  EXPECT_EQ(ShownPanels(), std::set<std::string>{kChapters});
  ASSERT_TRUE(Click("Canvas/ChapterSelectionPanel/Back"));
  ASSERT_TRUE(Click("Canvas/MainMenuPanel/Guns"));
  ASSERT_TRUE(Click("Canvas/GunsSelectionPanel/Start"));
  EXPECT_EQ(ShownPanels(), std::set<std::string>{kChapters});
  ASSERT_TRUE(Click("Canvas/ChapterSelectionPanel/Back"));
  ASSERT_TRUE(Click("Canvas/MainMenuPanel/Rate"));
  ASSERT_EQ(w.device().links().requests().size(), 1u);
}

struct BackCase {
  const char* name;
  std::set<std::string> before;
  std::set<std::string> after;
  const char* models;
};

class BackTest : public MainMenuTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackTest, StepsRunOneAfterAnother) {
  const BackCase& c = GetParam();
  // The second character is chosen so that a step back to the main panel has to use the saved
  // selection; falling back to the first one would give "10".
  saved().SetInt("SelectedPlayer", 1);
  OpenMenu();
  // Sets the panels directly, without commands, so a case can begin with two panels open at once
  // and the click count stays untouched.
  for (const std::string& p : kPanels) At(p).SetActive(c.before.count(p) > 0);
  // Both models start hidden, so an expected "01" proves that the back step itself brought the
  // model back.
  for (const char* m : {"MenuPlayers/Soldier0", "MenuPlayers/Soldier1"}) At(m).SetActive(false);
  const int clicks = Clicks();
  menu().BackBtnAction();
  EXPECT_EQ(ShownPanels(), c.after);
  EXPECT_EQ(Models(), c.models);
  // One click for each press of back, whether two steps ran, as with chapters and levels together,
  // or none, as on the exit panel.
  EXPECT_EQ(Clicks(), clicks + 1);
}

// The order of the steps shows in the paired cases. Chapters come before levels: the first step
// leads to the main panel, then the levels step opens the chapters, which stay open because their
// test has already passed. Main comes before settings in the same way, so the main panel that
// settings reopens is not turned into the exit panel. Swapping either pair would change the
// result.
INSTANTIATE_TEST_SUITE_P(
    Steps, BackTest,
    ::testing::Values(BackCase{"MainOpensExit", {kMain}, {kExit}, "00"},
                      BackCase{"PlayerReturns", {kPlayer}, {kMain}, "01"},
                      BackCase{"GunsReturns", {kGuns}, {kMain}, "01"},
                      BackCase{"ChaptersReturn", {kChapters}, {kMain}, "01"},
                      BackCase{"LevelsGoToChapters", {kLevels}, {kChapters}, "00"},
                      BackCase{"SettingsReturn", {kSettings}, {kMain}, "01"},
                      BackCase{"ExitHasNoBackStep", {kExit}, {kExit}, "00"},
                      BackCase{"DailyRewardHasNoBackStep", {kDaily}, {kDaily}, "00"},
                      // Independent tests: a later one sees what an earlier one showed or hid.
                      BackCase{"ChaptersThenLevels", {kChapters, kLevels}, {kMain, kChapters}, "01"},
                      BackCase{"LevelsThenSettings", {kLevels, kSettings}, {kChapters, kMain}, "01"},
                      BackCase{"MainThenSettings", {kMain, kSettings}, {kExit, kMain}, "01"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(MainMenuTest, ExitNoRestoresTheMenuAndYesQuits) {
  saved().SetInt("SelectedPlayer", 1);
  OpenMenu();
  ASSERT_TRUE(Click("Canvas/MainMenuPanel/Exit"));
  EXPECT_EQ(ShownPanels(), std::set<std::string>{kExit});
  ASSERT_TRUE(Click("Canvas/ExitPanel/No"));
  EXPECT_EQ(ShownPanels(), std::set<std::string>{kMain});
  EXPECT_EQ(Models(), "01");
  EXPECT_EQ(w.device().quitCount(), 0);
  ASSERT_TRUE(Click("Canvas/MainMenuPanel/Exit"));
  ASSERT_TRUE(Click("Canvas/ExitPanel/Yes"));
  EXPECT_EQ(w.device().quitCount(), 1);
}

struct ToggleCase {
  const char* name;
  std::optional<int> stored;
  // The value after one tap. It follows from whether the setting counted as on, not from the
  // stored number, so it is 0 or 1 in each case.
  int written;
};

class ToggleTest : public MainMenuTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(ToggleTest, SoundCountsAsOnOnlyAtOne) {
  const ToggleCase& c = GetParam();
  if (c.stored) saved().SetInt("Sound", *c.stored);
  OpenMenu();
  const bool on = c.stored.value_or(1) == 1;
  // The icons lie inside the settings panel and count as shown only while it is open. Opening it
  // directly plays no click.
  At(kSettings).SetActive(true);
  EXPECT_EQ(Shown("Canvas/SettingsPanel/Sound/On"), on);
  EXPECT_EQ(Shown("Canvas/SettingsPanel/Sound/Off"), !on);

  const int clicks = Clicks();
  // Drops what opening the menu logged, so the count at the end sees just the line written by the
  // tap.
  log.Clear();
  ASSERT_TRUE(Click("Canvas/SettingsPanel/Sound"));
  EXPECT_EQ(saved().GetInt("Sound", -100), c.written);
  EXPECT_EQ(Shown("Canvas/SettingsPanel/Sound/On"), c.written == 1);
  EXPECT_EQ(Shown("Canvas/SettingsPanel/Sound/Off"), c.written != 1);
  // The click comes after the switch: heard only when sound was just switched on.
  EXPECT_EQ(Clicks(), clicks + (c.written == 1 ? 1 : 0));
  EXPECT_EQ(log.Count("Sound: " + std::to_string(c.written)), 1);
}

TEST_P(ToggleTest, MusicCountsAsOnOnlyAtOne) {
  const ToggleCase& c = GetParam();
  if (c.stored) saved().SetInt("Music", *c.stored);
  OpenMenu();
  const bool on = c.stored.value_or(1) == 1;
  At(kSettings).SetActive(true);
  EXPECT_EQ(Shown("Canvas/SettingsPanel/Music/On"), on);
  EXPECT_EQ(Music().isPlaying(), on);

  const int clicks = Clicks();
  ASSERT_TRUE(Click("Canvas/SettingsPanel/Music"));
  EXPECT_EQ(saved().GetInt("Music", -100), c.written);
  EXPECT_EQ(Shown("Canvas/SettingsPanel/Music/On"), c.written == 1);
  EXPECT_EQ(Shown("Canvas/SettingsPanel/Music/Off"), c.written != 1);
  // The tap starts or stops the music at once, without the menu being loaded again.
  EXPECT_EQ(Music().isPlaying(), c.written == 1);
  EXPECT_EQ(Clicks(), clicks + 1);  // sound is on
  EXPECT_EQ(log.Count("Music: "), 0);
}

// Anything but 1 counts as off, so 2 and -1 are switched on to 1 by a tap. An absent key counts as
// on, so its first tap stores 0.
INSTANTIATE_TEST_SUITE_P(Values, ToggleTest,
                         ::testing::Values(ToggleCase{"Absent", std::nullopt, 0}, ToggleCase{"On", 1, 0},
                                           ToggleCase{"Off", 0, 1}, ToggleCase{"Two", 2, 1},
                                           ToggleCase{"Negative", -1, 1}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(MainMenuTest, NoClickWhileSoundIsOff) {
  saved().SetInt("Sound", 0);
  OpenMenu();
  menu().MainMenuBtnAction("settings");
  menu().BackBtnAction();
  // Both calls would click with sound on. The count is compared with zero, not with an earlier
  // count, so a click while the menu opens would fail too.
  EXPECT_EQ(Clicks(), 0);
}

TEST_F(MainMenuTest, AfterNextFromALevelItOpensOnLevelSelectionOnce) {
  level::MainMenuReturn::Of(w).fromGameplay = true;
  saved().SetInt("Chapter", 1);
  OpenMenu();
  EXPECT_EQ(ShownPanels(), std::set<std::string>{kLevels});
  EXPECT_EQ(Models(), "00");
  EXPECT_TRUE(Shown("Canvas/EpisodeSelectionPanel/Chapter1"));
  // The menu takes the flag back as it uses it; left set, it would send every later visit to level
  // selection as well, which the second load below checks.
  EXPECT_FALSE(level::MainMenuReturn::Of(w).fromGameplay);

  Load("MainMenu");
  EXPECT_EQ(ShownPanels(), std::set<std::string>{kMain});
  EXPECT_EQ(Models(), "10");
}

TEST_F(MainMenuTest, FromALevelWithTheRewardDueBothPanelsOpen) {
  level::MainMenuReturn::Of(w).fromGameplay = true;
  Load("MainMenu");  // no claim recorded: the reward is due
  // The extra parentheses are needed because the macro would split its arguments at the comma
  // inside the braces. The main panel is missing from the set: both the return and the reward
  // replace it.
  EXPECT_EQ((ShownPanels()), (std::set<std::string>{kLevels, kDaily}));
}

class SelectedPlayerTest : public MainMenuTest, public ::testing::WithParamInterface<int> {};

TEST_P(SelectedPlayerTest, OutsideTheCharactersShowsModelZeroWithOneError) {
  saved().SetInt("SelectedPlayer", GetParam());
  OpenMenu();
  EXPECT_EQ(Models(), "10");
  // Going to the settings and back shows the model a second time. The bad value must again give
  // model zero, but the error stays at one for the whole visit.
  menu().MainMenuBtnAction("settings");
  menu().BackBtnAction();
  EXPECT_EQ(Models(), "10");
  EXPECT_EQ(log.Count("\"SelectedPlayer\""), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_EQ(saved().GetInt("SelectedPlayer", 0), GetParam());
}

// There are two characters, 0 and 1, so 2 is the first index past the end, and -1 tests the lower
// side.
INSTANTIATE_TEST_SUITE_P(Values, SelectedPlayerTest, ::testing::Values(2, 9, -1));

}  // namespace
}  // namespace frontendtest
