// The level manager's set-up at activation and its level start before the first frame: the saved state
// it reads and seeds, the character it places and arms, the level and environment it switches on, the
// music, the start event, and its static fields.
#include <gtest/gtest.h>

#include "core/Time.h"
#include "level/LevelScene.h"
#include "presentation/AudioSource.h"
#include "presentation/ParticleEffect.h"
#include "shooter/AmmoDisplay.h"
#include "shooter/CharacterMotor.h"
#include "shooter/CharacterWeapons.h"
#include "shooter/HealthBar.h"
#include "shooter/ThirdPersonCamera.h"
#include "support/StepUntil.h"

namespace leveltest {
namespace {

// Serves both for times in seconds and for how far the dot product of two unit quaternions may
// fall short of 1.
constexpr float kEps = 1e-4f;

class SetUpTest : public LevelScene {};

TEST_F(SetUpTest, ActivationSetsTheStaticsAndTheTimeScale) {
  // Every value set here is the opposite of what activation should leave, so a field that is not
  // written shows up: levelNo 7 must give way to the saved 1, and time scale 0 to 1.
  statics().isAim = true;
  statics().levelNo = 7;
  saved().SetInt("LevelNo", 1);
  engine::Time::SetTimeScale(0);
  Load("Gameplay");  // activation happens inside the load, before any frame
  EXPECT_EQ(statics().instance, &gm());
  EXPECT_EQ(statics().levelNo, 1);
  EXPECT_FALSE(statics().isAim) << "no aiming until the objective is confirmed";
  EXPECT_EQ(engine::Time::timeScale(), 1);
  // The rest of the tests rely on this order: source 0 plays the music and source 1 the effects.
  EXPECT_EQ(gm().thisSources.size(), 2u);
}

// The presence of the one key "Grenades" decides for all three supplies, so a case describes which
// keys exist as well as what they hold.
struct SeedCase {
  const char* name;
  bool grenadesSaved;  // "Grenades" exists before the level starts
  int grenades, ammo, health;  // saved before (ammo/health -1: never saved; read back as -100)
  int expectGrenades, expectAmmo, expectHealth;
};
std::ostream& operator<<(std::ostream& os, const SeedCase& c) { return os << c.name; }

class SeedTest : public LevelScene, public ::testing::WithParamInterface<SeedCase> {};

TEST_P(SeedTest, SuppliesAreSeededOnlyWhileGrenadesIsMissing) {
  const SeedCase& c = GetParam();
  // A separate flag is needed here because negative stock is itself a case, so -1 could not stand
  // for a missing key as it does for the other two.
  if (c.grenadesSaved) saved().SetInt("Grenades", c.grenades);
  if (c.ammo >= 0) saved().SetInt("AmmoRefill", c.ammo);
  if (c.health >= 0) saved().SetInt("HealthKits", c.health);
  Load("Gameplay");
  // -100 is no stock used in the cases, so reading it back means the key does not exist.
  EXPECT_EQ(saved().GetInt("Grenades", -100), c.expectGrenades);
  EXPECT_EQ(saved().GetInt("AmmoRefill", -100), c.expectAmmo);
  EXPECT_EQ(saved().GetInt("HealthKits", -100), c.expectHealth);
}

// When "Grenades" is missing, the other two are overwritten and not just filled in: 9 refills and
// 0 kits both become 2. When it exists, even at 0 or below, nothing is written, and keys missing
// beside it stay missing.
INSTANTIATE_TEST_SUITE_P(
    Supplies, SeedTest,
    ::testing::Values(SeedCase{"FreshInstall", false, 0, -1, -1, 3, 2, 2},
                      SeedCase{"GrenadesDeletedAlone", false, 0, 9, 0, 3, 2, 2},
                      SeedCase{"SeededBefore", true, 5, 7, 1, 5, 7, 1},
                      SeedCase{"ZeroGrenadesStillExist", true, 0, 0, 0, 0, 0, 0},
                      SeedCase{"NegativeStockKept", true, -2, 1, 4, -2, 1, 4},
                      SeedCase{"OnlyGrenadesSavedWritesNothing", true, 1, -1, -1, 1, -100, -100}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Soldier0 is the default, so choosing index 1 shows both switches, one on and one off. The
// camera, health bar and ammo display each hold their own target and must all follow; one left
// behind would still serve the character that was switched off.
TEST_F(SetUpTest, TheSelectedCharacterIsSwitchedOnAndTheKitPointedAtIt) {
  saved().SetInt("SelectedPlayer", 1);
  Load("Gameplay");
  engine::GameObject& chosen = At("Players/Soldier1");
  EXPECT_TRUE(chosen.activeSelf());
  EXPECT_FALSE(At("Players/Soldier0").activeSelf());
  EXPECT_EQ(gm().currentPlayer.get(), &chosen);
  auto* motor = chosen.GetComponent<shooter::CharacterMotor>();
  EXPECT_EQ(Get<shooter::ThirdPersonCamera>("PlayerCamera").Target.get(), motor);
  EXPECT_EQ(Get<shooter::HealthBar>("Canvas/HUD/HealthBar").Target.get(), &chosen);
  EXPECT_EQ(Get<shooter::AmmoDisplay>("Canvas/HUD/Ammo").Target.get(), motor);
}

// The two level paths are complementary: the level that must be on in one case is the one that
// must be off in the other.
struct LevelCase {
  const char* name;
  int levelNo;
  const char* active;
  const char* inactive;
  const char* marker;
};
std::ostream& operator<<(std::ostream& os, const LevelCase& c) { return os << c.name; }

class LevelSwitchTest : public LevelScene, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelSwitchTest, OnlyTheChosenLevelIsOnAndThePlayerStandsOnItsMarker) {
  const LevelCase& c = GetParam();
  saved().SetInt("LevelNo", c.levelNo);
  Load("Gameplay");
  // Both levels are on in the scene data; the choice is made before the first frame.
  EXPECT_TRUE(At("Levels/Level0").activeSelf());
  EXPECT_TRUE(At("Levels/Level1").activeSelf());
  // The level is switched at the start, not at activation, so this one frame is what makes the
  // choice visible.
  Frames(1);
  EXPECT_TRUE(At(c.active).activeSelf());
  EXPECT_FALSE(At(c.inactive).activeSelf());
  engine::Transform& marker = At(c.marker).transform();
  engine::Transform& player = gm().currentPlayer->transform();
  // Looser than kEps because a frame has already run and the character may have settled a little
  // on the ground.
  EXPECT_LT(glm::length(player.position() - marker.position()), 0.05f);
  // A quaternion and its negative are the same rotation, hence the absolute value of the dot
  // product.
  EXPECT_GT(std::abs(glm::dot(player.rotation(), marker.rotation())), 1 - kEps);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelSwitchTest,
                         ::testing::Values(LevelCase{"First", 0, "Levels/Level0", "Levels/Level1", "PlayerPosition/Start0"},
                                           LevelCase{"Second", 1, "Levels/Level1", "Levels/Level0", "PlayerPosition/Start1"}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

struct EnvironmentCase {
  const char* name;
  int chapter;
  int levelNo;
  // Each is the object's own switch. The rain sits below Env0, so it can read true while Env0 is
  // off and nothing of it is seen.
  bool env0, env1, rain;  // activeSelf after set-up
};
std::ostream& operator<<(std::ostream& os, const EnvironmentCase& c) { return os << c.name; }

class EnvironmentTest : public LevelScene, public ::testing::WithParamInterface<EnvironmentCase> {};

// The scene data has Env0 off, Env1 on and the rain on, so every switch the rule makes shows.
TEST_P(EnvironmentTest, TheFirstChapterPicksItsEnvironmentByLevel) {
  // No frame runs in this test: unlike the level, the environment is chosen during activation.
  const EnvironmentCase& c = GetParam();
  saved().SetInt("Chapter", c.chapter);
  saved().SetInt("LevelNo", c.levelNo);
  Load("Chapter");
  EXPECT_EQ(At("Environments/Env0").activeSelf(), c.env0);
  EXPECT_EQ(At("Environments/Env1").activeSelf(), c.env1);
  EXPECT_EQ(At("Environments/Env0/Rain").activeSelf(), c.rain);
}

// In chapter 0, levels 0 to 2 get Env0 with the rain left as it was, and from level 3 on Env1 with
// the rain switched off. Other chapters keep the scene's own off, on, on, which is why their
// expected values do not change with the level.
INSTANTIATE_TEST_SUITE_P(Environments, EnvironmentTest,
                         ::testing::Values(EnvironmentCase{"Chapter0Level0", 0, 0, true, false, true},
                                           EnvironmentCase{"Chapter0Level2KeepsTheRain", 0, 2, true, false, true},
                                           EnvironmentCase{"Chapter0Level3", 0, 3, false, true, false},
                                           EnvironmentCase{"Chapter0Level9", 0, 9, false, true, false},
                                           EnvironmentCase{"Chapter1Untouched", 1, 3, false, true, true},
                                           EnvironmentCase{"Chapter1Level0Untouched", 1, 0, false, true, true},
                                           EnvironmentCase{"OtherChapterUntouched", 5, 0, false, true, true}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

struct MusicCase {
  const char* name;
  // -1 leaves the key unsaved, which must behave like 1.
  int music;  // -1: never saved
  bool playing;
};
std::ostream& operator<<(std::ostream& os, const MusicCase& c) { return os << c.name; }

class MusicTest : public LevelScene, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(MusicTest, TheLevelMusicFollowsTheSetting) {
  const MusicCase& c = GetParam();
  if (c.music >= 0) saved().SetInt("Music", c.music);
  Load("Gameplay");
  auto& music = *gm().thisSources[0];
  EXPECT_EQ(music.isPlaying(), c.playing);
  // The clip is in place even when the setting keeps the source silent.
  EXPECT_EQ(music.clip.name(), "LevelMusic");
  EXPECT_FALSE(gm().thisSources[1]->isPlaying()) << "the effects source stays quiet";
}

// Only 1 means on; the case with 2 would fail if any value other than 0 were taken as on.
INSTANTIATE_TEST_SUITE_P(Music, MusicTest,
                         ::testing::Values(MusicCase{"Default", -1, true}, MusicCase{"On", 1, true},
                                           MusicCase{"Off", 0, false}, MusicCase{"OtherValueIsOff", 2, false}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The 12-character objective freezes the game at frame 13 (0.26 s of game time), long before 0.75 s.
TEST_F(SetUpTest, TheSavedGunIsSelected075SecondsOfGameTimeAfterActivationNotWhilePaused) {
  // The kit starts with weapon 0, so a saved 2 makes the moment of the change visible.
  saved().SetInt("SelectedGun", 2);
  Load("Gameplay");
  auto& weapons = *gm().currentPlayer->GetComponent<shooter::CharacterWeapons>();
  EXPECT_EQ(weapons.selectedIndex(), 0) << "the kit's start weapon until then";
  engine::GameObject& ok = At("Canvas/Objective/Panel/Ok");
  ASSERT_TRUE(testsupport::StepUntil(w, [&] { return ok.activeInHierarchy(); }, 200, "the objective's OK control"));
  // The test depends on this: the freeze must come before the selection is due, or the pause below
  // would prove nothing.
  ASSERT_LT(w.clock().time, 0.75);
  Frames(150);  // 3 s of real time, paused
  EXPECT_EQ(weapons.selectedIndex(), 0) << "game time stands still while paused";

  // Pressing OK lets game time run again from where it stood, so the remaining part of the 0.75 s
  // is still to be waited for.
  ASSERT_TRUE(ok.GetComponent<engine::Button>()->Press());
  // The selection is checked before each frame and so must not come early. At most 0.75 s remain,
  // 38 frames at 0.02 s, which fits the limit of 50.
  ASSERT_TRUE(testsupport::StepUntil([&] { return w.clock().time + 1e-9 >= 0.75; },
                                     [&] {
                                       EXPECT_EQ(weapons.selectedIndex(), 0) << "at " << w.clock().time;
                                       Frames(1);
                                     },
                                     50, "0.75 s of game time"));
  Frames(1);  // the kit's input applies the selection at its next update
  EXPECT_EQ(weapons.selectedIndex(), 2);
}

// One bad key for each case; the other two stay unsaved and so read as their default of 0.
struct BadIndexCase {
  const char* name;
  const char* key;
  int value;
};
std::ostream& operator<<(std::ostream& os, const BadIndexCase& c) { return os << c.name; }

class BadIndexTest : public LevelScene, public ::testing::WithParamInterface<BadIndexCase> {};

TEST_P(BadIndexTest, AnIndexOutsideTheDataPlaysEntryZeroWithOneErrorAndIsNotRewritten) {
  const BadIndexCase& c = GetParam();
  saved().SetInt(c.key, c.value);
  engine::LogCapture log;
  Load("Gameplay");
  // The saved gun is selected on game time, which the objective holds still, so without this step
  // a bad gun index would not be reported.
  DismissObjective();
  // 50 frames of 0.02 s add 1 s of game time, more than the 0.75 s the selection waits.
  Frames(50);  // past the weapon selection
  // The quotes belong to the message, so a longer key that merely contains this one does not
  // match.
  const std::string key = std::string("\"") + c.key + "\"";
  const std::string value = "= " + std::to_string(c.value);
  int errors = 0;
  for (const std::string& line : log.lines(engine::LogLevel::Error))
    if (line.find(key) != std::string::npos && line.find(value) != std::string::npos) ++errors;
  EXPECT_EQ(errors, 1) << "one clear error naming the key and the value";
  // With the count above this means that the only error logged is the right one: a bad index must
  // not set off further errors where the value is used later, nor be reported again at each use.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_EQ(saved().GetInt(c.key, -999), c.value) << "the saved value is left as it was";

  // The same checks hold for every case, because the bad index falls back to 0 and the other two
  // are 0 by default.
  EXPECT_EQ(statics().levelNo, 0);
  EXPECT_TRUE(At("Levels/Level0").activeSelf());
  EXPECT_FALSE(At("Levels/Level1").activeSelf());
  EXPECT_EQ(gm().currentPlayer.get(), &At("Players/Soldier0"));
  EXPECT_FALSE(At("Players/Soldier1").activeSelf());
  EXPECT_EQ(gm().currentPlayer->GetComponent<shooter::CharacterWeapons>()->selectedIndex(), 0);
}

// The fixture has two levels, two characters and three guns, so 2, 2 and 3 are the first indices
// past the end. The largest int is there because adding 1 to it would overflow, which a range
// check must not do.
INSTANTIATE_TEST_SUITE_P(Saved, BadIndexTest,
                         ::testing::Values(BadIndexCase{"LevelPastTheEnd", "LevelNo", 2},
                                           BadIndexCase{"LevelNegative", "LevelNo", -1},
                                           BadIndexCase{"LevelHuge", "LevelNo", 2147483647},
                                           BadIndexCase{"CharacterPastTheEnd", "SelectedPlayer", 2},
                                           BadIndexCase{"CharacterNegative", "SelectedPlayer", -3},
                                           BadIndexCase{"GunPastTheEnd", "SelectedGun", 3},
                                           BadIndexCase{"GunNegative", "SelectedGun", -1},
                                           BadIndexCase{"GunHuge", "SelectedGun", 2147483647}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(SetUpTest, AnOutOfRangeLevelCompletesAsLevelZero) {
  saved().SetInt("LevelNo", 5);
  // Level 0 is made the highest unlocked one, so completing it must raise the count from 1 to 2.
  // Completing it as level 5 would not fit that count.
  saved().SetInt("LevelsUnlocked0", 1);
  Load("Gameplay");
  DismissObjective();
  gm().LevelComplete();
  Frames(40);
  EXPECT_EQ(saved().GetInt("LevelNo0Chapter0Stars", 0), 3);
  EXPECT_FALSE(saved().HasKey("LevelNo5Chapter0Stars"));
  EXPECT_EQ(saved().GetInt("LevelsUnlocked0", 0), 2) << "level 0 was the highest unlocked";
  // The fallback applies to the running level only; the saved choice is still the 5 from before.
  EXPECT_EQ(saved().GetInt("LevelNo", 0), 5);
}

struct StartEventCase {
  const char* name;
  int chapter;
  int levelNo;
  // Null stands for a chapter that has no start event, where the test expects an empty list.
  const char* event;  // null: none
  bool alert;
};
std::ostream& operator<<(std::ostream& os, const StartEventCase& c) { return os << c.name; }

class StartEventTest : public LevelScene, public ::testing::WithParamInterface<StartEventCase> {};

TEST_P(StartEventTest, TheStartEventAndTheAlertFollowChapterAndLevel) {
  const StartEventCase& c = GetParam();
  saved().SetInt("Chapter", c.chapter);
  saved().SetInt("LevelNo", c.levelNo);
  Load("Chapter");
  // Separates the two phases: the load runs activation only, and the event belongs to the start
  // that the first frame brings.
  EXPECT_TRUE(w.device().analytics().events().empty()) << "sent before the first frame, not at activation";
  Frames(1);
  const auto& events = w.device().analytics().events();
  if (c.event) {
    // An ASSERT, because the lines below index the first event and would read past the end of an
    // empty list.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, c.event);
    ASSERT_EQ(events[0].parameters.size(), 1u);
    ASSERT_TRUE(events[0].parameters.count("gameplay"));
    EXPECT_TRUE(events[0].parameters.at("gameplay").isNumber()) << "the level index as an integer";
    EXPECT_EQ(events[0].parameters.at("gameplay").number(), c.levelNo);
  } else {
    EXPECT_TRUE(events.empty());
  }
  EXPECT_EQ(At("Canvas/Alert").activeSelf(), c.alert);
}

// The alert needs chapter 1 and level 8 together, so each is also tried without the other: level 8
// in chapters 0 and 2, and level 7 in chapter 1. Chapters other than 0 and 1 send nothing,
// negative ones included.
INSTANTIATE_TEST_SUITE_P(Chapters, StartEventTest,
                         ::testing::Values(StartEventCase{"FirstChapter", 0, 3, "c0_LevelStart", false},
                                           StartEventCase{"SecondChapter", 1, 2, "c1_LevelStart", false},
                                           StartEventCase{"SecondChapterLevel8Alerts", 1, 8, "c1_LevelStart", true},
                                           StartEventCase{"FirstChapterLevel8NoAlert", 0, 8, "c0_LevelStart", false},
                                           StartEventCase{"SecondChapterLevel7NoAlert", 1, 7, "c1_LevelStart", false},
                                           StartEventCase{"OtherChapterSendsNothing", 2, 8, nullptr, false},
                                           StartEventCase{"NegativeChapterSendsNothing", -1, 0, nullptr, false}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(SetUpTest, StaticsOutliveASceneLoadAndStartFreshInANewWorld) {
  saved().SetInt("LevelNo", 1);
  // Begin also confirms the objective, which is what turns isAim on and gives the next load a
  // value to preserve.
  Begin("Gameplay", 1);
  EXPECT_TRUE(statics().isAim);
  Load("Ambient");  // a scene without a manager
  // The instance must not outlive its manager, or later code would follow a pointer to a destroyed
  // object; the plain values beside it carry over.
  EXPECT_EQ(statics().instance, nullptr) << "cleared when the manager went";
  EXPECT_EQ(statics().levelNo, 1);
  EXPECT_TRUE(statics().isAim);

  engine::World other;
  // The statics are kept for each world, so a second one starts from its defaults while the first
  // still holds level 1 and isAim.
  auto& fresh = level::GameManager::Statics(other);
  EXPECT_EQ(fresh.instance, nullptr);
  EXPECT_EQ(fresh.levelNo, 0);
  EXPECT_FALSE(fresh.isAim);
  // Makes the fixture's world the current one again, so that whatever runs after this test body
  // does not work on the local world about to be destroyed.
  w.MakeCurrent();
}

struct ClickCase {
  const char* name;
  int sound;  // -1: never saved
  bool plays;
};
std::ostream& operator<<(std::ostream& os, const ClickCase& c) { return os << c.name; }

class ClickTest : public LevelScene, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickTest, TheClickPlaysOnTheEffectsSourceWhileSoundIsOn) {
  const ClickCase& c = GetParam();
  if (c.sound >= 0) saved().SetInt("Sound", c.sound);
  Begin("Gameplay", 0);
  gm().ClickEffect();
  // Looks at the voices of the source and not at isPlaying, because a one-shot sounds beside the
  // source's own clip. Each match adds 1, so a click played twice would show as 2.
  auto clicks = [](engine::AudioSource& source) {
    int n = 0;
    for (const auto& voice : source.voices()) n += voice.oneShot && voice.clip.name() == "Click";
    return n;
  };
  // No frame runs between the call and this check, so the voice cannot have ended yet.
  EXPECT_EQ(clicks(*gm().thisSources[1]), c.plays ? 1 : 0);
  EXPECT_EQ(clicks(*gm().thisSources[0]), 0) << "never on the music source";
}

// As with the music, a missing key counts as on and any saved value but 1 as off.
INSTANTIATE_TEST_SUITE_P(Sound, ClickTest,
                         ::testing::Values(ClickCase{"Default", -1, true}, ClickCase{"On", 1, true}, ClickCase{"Off", 0, false},
                                           ClickCase{"OtherValueIsOff", 2, false}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(SetUpTest, PlayTimeCountsGameTimeFromTheFirstFrame) {
  Begin("Gameplay", 1);  // empty objective: frozen at the first frame until OK
  // Begin has already pressed OK here, so the time spent frozen on the objective would show up in
  // this value if it were counted.
  const float atOk = gm().gameplayTime;
  EXPECT_NEAR(atOk, 0.02f, kEps) << "only the first frame ran before the freeze";
  // At half speed ten frames of 0.02 s give 0.1 s of play time; counting real time would give 0.2
  // s.
  engine::Time::SetTimeScale(0.5);
  Frames(10);
  EXPECT_NEAR(gm().gameplayTime - atOk, 10 * 0.02f * 0.5f, kEps);
}

}  // namespace
}  // namespace leveltest
