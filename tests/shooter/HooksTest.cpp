// The game's hooks live in the World's statics: scene loads keep them, a new World starts without them,
// and the settings the kit reads fall back to the saved state.
#include <gtest/gtest.h>

#include "shooter/CharacterHealth.h"
#include "shooter/KitScene.h"
#include "storage/SavedState.h"

namespace kittest {
namespace {

using shooter::KitHooks;

class HooksTest : public KitScene {};

// A count of 2 needs both halves: the reload must bring a living player, since the first one is
// dead, and the hook installed before the first load must still be in place.
TEST_F(HooksTest, KeptAcrossSceneLoads) {
  Load("Characters");
  Frames(1);
  Get<shooter::CharacterHealth>("Player").Deal(100);
  Load("Characters");  // a fresh player, the same hooks
  Frames(1);
  Get<shooter::CharacterHealth>("Player").Deal(100);
  EXPECT_EQ(Count("playerDeath"), 2);
}

TEST_F(HooksTest, NewWorldStartsWithoutHooks) {
  engine::World other;
  // The second World needs the same asset folder, or it could not find the scene loaded below.
  other.SetAssetRoot(w.assetRoot());
  KitHooks& fresh = KitHooks::Of(other);
  EXPECT_FALSE(fresh.playerDeath);
  EXPECT_FALSE(fresh.grenade);
  // Asserted, not just expected, because the lines below use the found player without a null
  // check.
  ASSERT_TRUE(engine::SceneManager::Of(other).LoadSceneNow("Characters"));
  other.Step(0.02);
  // Kills a player whose World has no hooks set, so the death also has to get past an empty
  // playerDeath hook.
  other.FindByPath("Player")->GetComponent<shooter::CharacterHealth>()->Deal(100);
  other.FindByPath("Player")->GetComponent<shooter::CharacterHealth>()->Deal(100);
  EXPECT_TRUE(calls.empty()) << "the first World's hooks are not called for the other's player";
  // Makes the fixture's World the current one again before the test ends; the second World lives
  // until the end of this scope.
  w.MakeCurrent();
}

struct SettingCase {
  const char* name;
  int autoShoot;  // -1: never saved
  int sound;      // -1: never saved
  bool autoShootOn;
  bool soundOn;
};

std::ostream& operator<<(std::ostream& os, const SettingCase& c) { return os << c.name; }

class SettingsTest : public HooksTest, public ::testing::WithParamInterface<SettingCase> {};

TEST_P(SettingsTest, ReadFromTheSavedState) {
  const SettingCase& c = GetParam();
  // With the hook empty, AutoShootOn has to answer from the saved state.
  KitHooks::Of(w).autoShoot = nullptr;
  // A negative value skips the write, so the key stays absent and the default is what gets tested:
  // auto shoot off, sound on.
  if (c.autoShoot >= 0) w.savedState().SetInt("AutoShoot", c.autoShoot);
  if (c.sound >= 0) w.savedState().SetInt("Sound", c.sound);
  EXPECT_EQ(KitHooks::AutoShootOn(w), c.autoShootOn);
  EXPECT_EQ(KitHooks::SoundOn(w), c.soundOn);
}

// The last case saves 2 for both settings and expects both off: the value is compared with 1, not
// tested for being non-zero.
INSTANTIATE_TEST_SUITE_P(Saved, SettingsTest,
                         ::testing::Values(SettingCase{"NothingSaved", -1, -1, false, true},
                                           SettingCase{"BothOn", 1, 1, true, true},
                                           SettingCase{"BothOff", 0, 0, false, false},
                                           SettingCase{"OnlyOneCountsAsOn", 2, 2, false, false}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(HooksTest, HooksOverrideTheDefaults) {
  EXPECT_TRUE(KitHooks::AimAllowed(w)) << "aiming is allowed until the game says otherwise";
  bool aim = false;
  // Captures the local by reference, so changing aim below changes the answer without installing
  // the hook again. The hook must not be called once this test has returned.
  KitHooks::Of(w).isAim = [&] { return aim; };
  EXPECT_FALSE(KitHooks::AimAllowed(w));
  aim = true;
  EXPECT_TRUE(KitHooks::AimAllowed(w));
  // The saved value says off and the hook says on, so a true result shows that the hook wins over
  // the saved state.
  w.savedState().SetInt("AutoShoot", 0);
  KitHooks::Of(w).autoShoot = [] { return true; };
  EXPECT_TRUE(KitHooks::AutoShootOn(w));
}

}  // namespace
}  // namespace kittest
