// The level's panel buttons played by taps: pause and resume with the time scale, aiming and the pause
// interstitial gated by "FirstTime"; restart, home and next with their scene loads, their interstitial
// whenever the mediation exists, the banner hidden, "LevelNo" moved on by next (past the last level
// too) and the main menu told to open on level selection; the rate-us prompt; the click of every command.
#include <gtest/gtest.h>

#include "core/Time.h"
#include "level/ActionsScene.h"
#include "level/MainMenuReturn.h"
#include "presentation/AudioSource.h"

namespace leveltest {
namespace {

// Plays a level, taps its panel buttons and checks what each command leaves behind: the time
// scale, aiming, the active scene, the saved values and the ads on screen. Saved values and ads
// are set up before Begin, so the level starts with them. A scene change is only requested by the
// tap and carried out at the end of the frame, so those tests look once before stepping and again
// afterwards. Clicks are counted on one of the manager's audio sources and mostly compared with an
// earlier count.
class PanelActionsTest : public ActionsScene {
 protected:
  std::string Scene() { return engine::SceneManager::Of(w).activeSceneName(); }
  int Clicks() {
    int n = 0;
    for (const auto& voice : gm().thisSources[1]->voices()) n += voice.oneShot && voice.clip.name() == "Click";
    return n;
  }
};

// ---------------------------------------------------------------- pause and resume

struct PauseCase {
  const char* name;
  bool ads;
  // Saved as "FirstTime"; only the value 1 lets the interstitial through.
  int firstTime;  // -1: never saved
  bool interstitial;
};
std::ostream& operator<<(std::ostream& os, const PauseCase& c) { return os << c.name; }

class PauseTest : public PanelActionsTest, public ::testing::WithParamInterface<PauseCase> {};

// Pauses and resumes one level, so the same manager's play time can be compared before, during and
// after the pause.
TEST_P(PauseTest, PauseStopsTimeAndShowsTheInterstitialOnlyOnceALevelWasCompleted) {
  const PauseCase& c = GetParam();
  if (c.ads) StartAds();
  if (c.firstTime >= 0) saved().SetInt("FirstTime", c.firstTime);
  Begin("Gameplay", 0);
  Frames(2);
  ASSERT_TRUE(statics().isAim);
  Tap("Canvas/HUD/PauseBtn");
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_FALSE(statics().isAim);
  EXPECT_TRUE(Active("Canvas/Pause"));
  // Without mediation there is no ad screen to ask about; the case then shows that pausing works
  // without it.
  if (c.ads) {
    EXPECT_EQ(OnScreen(), c.interstitial ? std::optional(AdFormat::Interstitial) : std::nullopt);
  }

  // Taken after the pause, so it serves twice: it must not change during the next ten frames and
  // must be exceeded once the level runs again.
  const float before = gm().gameplayTime;
  Frames(10);
  EXPECT_EQ(gm().gameplayTime, before) << "no game time passes while paused";
  // The interstitial is closed before the Resume button is tapped.
  if (c.interstitial) CloseAd(false);

  Tap("Canvas/Pause/Resume");
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_TRUE(statics().isAim);
  EXPECT_FALSE(Active("Canvas/Pause"));
  // Play time grows only when a frame is stepped, so the comparison needs at least one after
  // resuming.
  Frames(1);
  EXPECT_GT(gm().gameplayTime, before);
  EXPECT_EQ(Scene(), "Gameplay");
}

// FirstTimeOtherValue shows that the gate tests for exactly 1 and not for any value other than
// zero.
INSTANTIATE_TEST_SUITE_P(Ads, PauseTest,
                         ::testing::Values(PauseCase{"NeverCompleted", true, -1, false},
                                           PauseCase{"FirstTimeZero", true, 0, false},
                                           PauseCase{"FirstTimeOne", true, 1, true},
                                           PauseCase{"FirstTimeOtherValue", true, 2, false},
                                           PauseCase{"NoMediation", false, 1, false}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// ---------------------------------------------------------------- leaving the level

struct LeaveCase {
  const char* name;
  const char* panel;   // switched on before the tap, as the level would show it
  const char* button;  // tapped
  bool ads;
  int levelNo;
  const char* scene;      // loaded after the tap
  // Only next changes it: 0 becomes 1 and 1 becomes 2, while restart and home leave it as it was.
  int savedLevelNo;       // "LevelNo" afterwards
  bool interstitial;      // on screen afterwards
  // True only after next; home reaches the same menu without setting it.
  bool fromGameplay;
};
std::ostream& operator<<(std::ostream& os, const LeaveCase& c) { return os << c.name; }

class LeaveTest : public PanelActionsTest, public ::testing::WithParamInterface<LeaveCase> {};

// Runs every way out of a level through the same steps: show the panel, disturb the time scale,
// tap, then look before and after the load.
TEST_P(LeaveTest, SceneChangesWithTimeScaleOneAndTheirAds) {
  const LeaveCase& c = GetParam();
  if (c.ads) StartAds();
  // With 0 the pause button shows no interstitial, so one found on screen at the end comes from
  // the tapped button.
  saved().SetInt("FirstTime", 0);  // home and next show their interstitial regardless
  Begin("Gameplay", c.levelNo);
  Frames(2);
  if (c.ads) {
    ASSERT_EQ(ads().banners().size(), 1u) << "the level's banner shows from its set-up";
  }
  // Kept only to compare addresses; the load replaces this manager, so the pointer must not be
  // dereferenced afterwards.
  level::GameManager* before = &gm();
  At(c.panel).SetActive(true);
  engine::Time::SetTimeScale(0.3);  // as in a kill's slow motion
  // The pause cases therefore leave from a time scale of 0 and the others from 0.3; both must end
  // at 1.
  if (std::string(c.panel) == "Canvas/Pause") Tap("Canvas/HUD/PauseBtn");
  Tap(c.button);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(Scene(), "Gameplay") << "the load happens at the end of the frame";
  Frames(3);  // the load, the new scene's first frame, the answers to its requests
  EXPECT_EQ(Scene(), c.scene);
  EXPECT_EQ(saved().GetInt("LevelNo", -1), c.savedLevelNo);
  EXPECT_EQ(level::MainMenuReturn::Of(w).fromGameplay, c.fromGameplay);
  if (c.ads) {
    EXPECT_EQ(OnScreen(), c.interstitial ? std::optional(AdFormat::Interstitial) : std::nullopt);
    // In the cases with ads, those showing an interstitial are exactly those that go to the main
    // menu, so one flag covers both. After a restart a banner is on screen.
    EXPECT_EQ(ads().banners().empty(), c.interstitial) << "leaving for the main menu hides the level's banner";
  }
  if (std::string(c.scene) == "Gameplay") {
    EXPECT_NE(statics().instance, nullptr);
    EXPECT_NE(statics().instance, before) << "a fresh manager";
    // Only a restart can be checked this way, as it starts a level again from the saved number.
    EXPECT_EQ(statics().levelNo, c.levelNo);
  } else {
    EXPECT_EQ(statics().instance, nullptr);
  }
}

// The home and next cases are repeated without mediation to show that the scene change does not
// depend on an ad. The fixture has two levels, so next on level 1 writes 2, a number no level has.
INSTANTIATE_TEST_SUITE_P(
    Buttons, LeaveTest,
    ::testing::Values(
        LeaveCase{"RestartFromPause", "Canvas/Pause", "Canvas/Pause/Restart", true, 0, "Gameplay", 0, false, false},
        LeaveCase{"RestartAfterFailure", "Canvas/Fail/Panel", "Canvas/Fail/Panel/Restart", true, 1, "Gameplay", 1, false,
                  false},
        LeaveCase{"HomeFromPause", "Canvas/Pause", "Canvas/Pause/Home", true, 0, "MainMenu", 0, true, false},
        LeaveCase{"HomeAfterFailure", "Canvas/Fail/Panel", "Canvas/Fail/Panel/Home", true, 1, "MainMenu", 1, true, false},
        LeaveCase{"HomeAfterCompletion", "Canvas/Complete/Panel", "Canvas/Complete/Panel/Home", true, 0, "MainMenu", 0,
                  true, false},
        LeaveCase{"HomeWithoutMediation", "Canvas/Pause", "Canvas/Pause/Home", false, 1, "MainMenu", 1, false, false},
        LeaveCase{"Next", "Canvas/Complete/Panel", "Canvas/Complete/Panel/Next", true, 0, "MainMenu", 1, true, true},
        LeaveCase{"NextOnTheLastLevelWritesTheLevelCount", "Canvas/Complete/Panel", "Canvas/Complete/Panel/Next", true, 1,
                  "MainMenu", 2, true, true},
        LeaveCase{"NextWithoutMediation", "Canvas/Complete/Panel", "Canvas/Complete/Panel/Next", false, 0, "MainMenu", 1,
                  false, true}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(PanelActionsTest, NextRaisesTheStaticLevelNumberBeforeTheLoad) {
  Begin("Gameplay", 1);
  At("Canvas/Complete/Panel").SetActive(true);
  Tap("Canvas/Complete/Panel/Next");
  // Read straight after the tap, while the old scene is still active; the second check shows that
  // the load does not reset the number.
  EXPECT_EQ(statics().levelNo, 2) << "the level count: level selection decides what is played";
  Frames(1);
  EXPECT_EQ(statics().levelNo, 2);
}

TEST_F(PanelActionsTest, ARestartedLevelPlaysTheSameSavedLevelFromItsSetUp) {
  Begin("Gameplay", 1);
  // A value the restarted level must not inherit, so the 0 below can only come from a fresh
  // set-up.
  gm().waypointsPointer = 2;
  At("Canvas/Fail/Panel").SetActive(true);
  Tap("Canvas/Fail/Panel/Restart");
  Frames(2);  // the load, then the new level's start
  EXPECT_EQ(gm().waypointsPointer, 0);
  EXPECT_TRUE(Active("Levels/Level1"));
  EXPECT_FALSE(Active("Levels/Level0"));
  EXPECT_FALSE(statics().isAim) << "waiting for the objective again";
}

// ---------------------------------------------------------------- rate-us and the click

TEST_F(PanelActionsTest, RateUsWritesRatedAndLaterOnlyCloses) {
  Begin("Gameplay", 0);
  At("Canvas/RateUs").SetActive(true);
  Tap("Canvas/RateUs/Later");
  EXPECT_FALSE(Active("Canvas/RateUs"));
  EXPECT_FALSE(saved().HasKey("Rated"));
  At("Canvas/RateUs").SetActive(true);
  Tap("Canvas/RateUs/Rate");
  EXPECT_FALSE(Active("Canvas/RateUs"));
  EXPECT_EQ(saved().GetInt("Rated", 0), 1);
  EXPECT_TRUE(w.device().links().requests().empty()) << "no link is opened";
}

struct CommandCase {
  const char* name;
  const char* command;
};
std::ostream& operator<<(std::ostream& os, const CommandCase& c) { return os << c.name; }

class UnknownCommandTest : public PanelActionsTest, public ::testing::WithParamInterface<CommandCase> {};

// Sends each command to both handlers and checks that nothing but the click follows.
TEST_P(UnknownCommandTest, OnlyClicks) {
  Begin("Gameplay", 0);
  Frames(1);
  const int clicks = Clicks();
  // Called directly, because a scene whose button holds a command the manager does not know fails
  // to load.
  gm().BtnAction(GetParam().command);
  gm().AddonPanelBtnActions(GetParam().command);
  Frames(1);
  // One click from each of the two handlers.
  EXPECT_EQ(Clicks(), clicks + 2);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_TRUE(statics().isAim);
  EXPECT_EQ(Scene(), "Gameplay");
  // The panels that a loosely matched command could have opened.
  for (const char* panel : {"Canvas/Pause", "Canvas/AmmoAddon", "Canvas/HealthAddon", "Canvas/GrenadeAddon"})
    EXPECT_FALSE(Active(panel)) << panel;
  EXPECT_FALSE(saved().HasKey("Rated"));
}

// Commands are matched exactly: a capital letter or a trailing space is enough to make one
// unknown.
INSTANTIATE_TEST_SUITE_P(Commands, UnknownCommandTest,
                         ::testing::Values(CommandCase{"Empty", ""}, CommandCase{"WrongCase", "Pause"},
                                           CommandCase{"Padded", "home "}, CommandCase{"OtherPanelsCommand", "ammoBuyX"}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(PanelActionsTest, EveryButtonCommandClicksWhileSoundIsOn) {
  Begin("Gameplay", 0);
  Frames(1);
  int clicks = Clicks();
  Tap("Canvas/HUD/PauseBtn");
  // Raises the expected count along with the check, so each tap must add exactly one click.
  EXPECT_EQ(Clicks(), ++clicks);
  Tap("Canvas/Pause/Resume");
  EXPECT_EQ(Clicks(), ++clicks);
  // Switched off while the level runs: the setting is read for each click and not just at set-up,
  // so the next tap adds none.
  saved().SetInt("Sound", 0);
  Tap("Canvas/HUD/PauseBtn");
  EXPECT_EQ(Clicks(), clicks);
}

}  // namespace
}  // namespace leveltest
