// The level's part in the character kit: the kit's deaths, grenade input, aim test and navigation
// markers reach the running level manager.
#include <gtest/gtest.h>

#include "core/Time.h"
#include "level/LevelScene.h"
#include "shooter/CharacterHealth.h"
#include "shooter/Crosshair.h"
#include "shooter/KitHooks.h"
#include "shooter/ThirdPersonInput.h"

namespace leveltest {
namespace {

// Plays the Gameplay level and acts on it from the kit's side, by dealing damage, pressing the
// grenade input and calling the hooks directly, then reads the outcome from the level manager, the
// saved values and the time scale. Begin loads the scene and dismisses the objective first, since
// the level stands frozen until OK. The hooks and the manager are both looked up through the same
// world, so a hook call lands on whichever manager is active at that moment. The last test depends
// on that by switching to a scene that has none.
class KitHooksTest : public LevelScene {
 protected:
  shooter::CharacterHealth& PlayerHealth() { return OnPlayer<shooter::CharacterHealth>(); }
};

TEST_F(KitHooksTest, ThePlayersDeathFailsTheLevelOnce) {
  Begin("Gameplay", 0);
  PlayerHealth().Deal(1e6f);
  PlayerHealth().Deal(1e6f);  // already dead: the kit deals nothing more
  Frames(30);
  EXPECT_TRUE(Active("Canvas/Fail/Banner"));
  EXPECT_EQ(Events(), (std::vector<std::string>{"c0_LevelStart", "c0_LevelFail"}));
  EXPECT_FALSE(statics().isAim);
}

TEST_F(KitHooksTest, AnEnemyCharactersDeathCountsAndItsDeathEffectSlowsTime) {
  Begin("Gameplay", 0);
  // The two deaths below stay short of a total of five.
  gm().TotalEnemies = 5;
  Get<shooter::CharacterHealth>("Levels/Level0/Group2/Robot").Deal(1e6f);
  EXPECT_EQ(gm().enemyCount, 1);
  // Checked before the Drone dies, because its death lowers the time scale and would hide a
  // slowdown caused by the Robot.
  EXPECT_EQ(engine::Time::timeScale(), 1) << "no death effect: no slow motion";
  Get<shooter::CharacterHealth>("Levels/Level0/Group2/Drone").Deal(1e6f);
  EXPECT_EQ(gm().enemyCount, 2);
  EXPECT_FLOAT_EQ(float(engine::Time::timeScale()), 0.3f);
}

TEST_F(KitHooksTest, TheGrenadeInputUsesOneGrenadePerPress) {
  // Saved before Begin so the count is in place when the level loads; two presses then take 5 down
  // to 3.
  saved().SetInt("Grenades", 5);
  Begin("Gameplay", 0);
  auto& input = *gm().currentPlayer->GetComponent<shooter::ThirdPersonInput>();
  input.ThrowGrenade();
  input.ThrowGrenade();  // the kit asks the game for every press, also one that finds a throw under way
  Frames(1);
  EXPECT_EQ(saved().GetInt("Grenades", 0), 3);
}

TEST_F(KitHooksTest, TheCrosshairShowsOnlyWhileThePlayerMayAim) {
  // Load and not Begin: Begin would dismiss the objective, and the hidden crosshair could not be
  // observed.
  Load("Gameplay");
  Frames(2);
  EXPECT_EQ(Get<shooter::Crosshair>("Canvas/HUD/Cross").color(), engine::Color::Clear()) << "hidden until OK";
  DismissObjective();
  Frames(1);
  EXPECT_EQ(Get<shooter::Crosshair>("Canvas/HUD/Cross").color(), engine::Color::White());
  gm().LevelFail();
  Frames(1);
  EXPECT_EQ(Get<shooter::Crosshair>("Canvas/HUD/Cross").color(), engine::Color::Clear()) << "the end of the level";
}

TEST_F(KitHooksTest, TheMarkersPointAtTheCheckpointToWalkTo) {
  Begin("Gameplay", 0);
  auto& hooks = shooter::KitHooks::Of(w);
  EXPECT_EQ(shooter::KitHooks::CurrentCheckpoint(w), &At("Levels/Level0/Route/CP0"));
  Enter("Levels/Level0/Route/CP0");
  EXPECT_EQ(hooks.currentCheckpoint(), nullptr) << "the entered checkpoint is off while its group fights";
  // The next marker appears only after the whole group is dead, so all three bots have to go.
  for (const char* bot : {"Bot0", "Bot1", "Bot2"}) Kill(std::string("Levels/Level0/Group0/") + bot);
  EXPECT_EQ(hooks.currentCheckpoint(), &At("Levels/Level0/Route/CP1"));
}

TEST_F(KitHooksTest, WithoutAManagerTheHooksDoNothing) {
  Begin("Gameplay", 0);
  // The second load leaves the world without a level manager, while the hooks stay set.
  Load("Ambient");
  auto& hooks = shooter::KitHooks::Of(w);
  // An assertion, so that the test stops here instead of calling a hook that is not set.
  ASSERT_TRUE(hooks.playerDeath && hooks.enemyDeath && hooks.deathEffect && hooks.grenade);
  const int grenades = saved().GetInt("Grenades", 0);
  hooks.playerDeath();
  hooks.enemyDeath();
  hooks.deathEffect();
  hooks.grenade();
  Frames(10);
  EXPECT_EQ(saved().GetInt("Grenades", 0), grenades);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(hooks.currentCheckpoint(), nullptr);
}

}  // namespace
}  // namespace leveltest
