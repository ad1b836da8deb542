// The supplies in the fight statistics: every health kit and refill that takes effect counts, from the
// stock or bought on the spot; one that takes none does not; a level started again counts afresh.
#include <gtest/gtest.h>

#include "level/ActionsScene.h"
#include "level/FightStats.h"
#include "shooter/CharacterWeapons.h"
#include "shooter/Gun.h"

namespace leveltest {
namespace {

class FightStatsTest : public ActionsScene {
 protected:
  void Play() {
    saved().SetInt("Grenades", 3);
    saved().SetInt("AmmoRefill", 2);
    saved().SetInt("HealthKits", 2);
    saved().SetInt("TotalCash", 1000);
    Begin("Gameplay", 0);
    Frames(40);
  }
  const level::FightStats::Player& Player() { return level::FightStats::Of(w).player; }
};

TEST_F(FightStatsTest, EveryKitAndRefillThatTakesEffectCountsWhicheverWayItCame) {
  Play();
  Tap("Canvas/HUD/Supplies/HealthKitBtn");
  gm().AddonPanelBtnActions("healthBuy");
  Tap("Canvas/HUD/Supplies/AmmoRefillBtn");
  gm().AddonPanelBtnActions("ammoBuy");
  EXPECT_EQ(Player().healthKits, 2);
  EXPECT_EQ(Player().ammoRefills, 2);

  // Without a gun in the hand a refill adds nothing, bought or not.
  Get<shooter::Gun>("Players/Soldier0/RightHand/Rifle").gameObject().SetActive(false);
  ASSERT_EQ(shooter::CharacterWeapons::GunInRightHand(*gm().currentPlayer), nullptr);
  gm().ReFillAmmo();
  gm().AddonPanelBtnActions("ammoBuy");
  EXPECT_EQ(Player().ammoRefills, 2);

  gm().LevelComplete();
  gm().ReFillHealth();
  gm().AddonPanelBtnActions("healthBuy");
  EXPECT_EQ(Player().healthKits, 2) << "none once the level has ended";

  Begin("Gameplay", 0);
  EXPECT_EQ(Player().healthKits, 0) << "the level started again counts afresh";
  EXPECT_EQ(Player().ammoRefills, 0);
}

}  // namespace
}  // namespace leveltest
