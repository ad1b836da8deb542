// H and T in a level: each presses its supply's control exactly as a tap would, so a key does nothing
// while the control is hidden (an empty stock shows the offer in its place) or outside a level.
#include <gtest/gtest.h>

#include "app/window/SupplyKeys.h"
#include "level/LevelScene.h"
#include "shooter/CharacterHealth.h"

namespace leveltest {
namespace {

class SupplyKeysTest : public LevelScene {};

TEST_F(SupplyKeysTest, AKeyUsesItsSupplyOnlyWhileItsControlIsShown) {
  EXPECT_FALSE(app::PressSupplyKey(w, app::SupplyKey::HealthKit)) << "no level";
  saved().SetInt("Grenades", 3);
  saved().SetInt("HealthKits", 1);
  saved().SetInt("AmmoRefill", 0);
  Begin("Gameplay", 0);
  Frames(40);
  auto& health = *gm().currentPlayer->GetComponent<shooter::CharacterHealth>();
  health.Deal(30);
  const float hurt = health.health();

  EXPECT_TRUE(app::PressSupplyKey(w, app::SupplyKey::HealthKit));
  EXPECT_GT(health.health(), hurt);
  EXPECT_EQ(saved().GetInt("HealthKits", -100), 0);
  EXPECT_FALSE(Active("Canvas/HUD/Supplies/HealthKitBtn")) << "the last kit swaps the control for the offer";
  EXPECT_FALSE(app::PressSupplyKey(w, app::SupplyKey::HealthKit));
  EXPECT_EQ(saved().GetInt("HealthKits", -100), 0) << "an empty stock never goes below 0";

  EXPECT_FALSE(app::PressSupplyKey(w, app::SupplyKey::AmmoRefill));
  EXPECT_EQ(saved().GetInt("AmmoRefill", -100), 0);
}

}  // namespace
}  // namespace leveltest
