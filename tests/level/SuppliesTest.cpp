// The three supplies played by taps: the refresh of their counts and controls, their use (the grenade
// through the kit's throw, which asks before it checks for a throw under way), the cash purchases that
// compare the balance with 1000 and deduct nothing, and the confirmation message.
#include <gtest/gtest.h>

#include "core/Time.h"
#include "level/ActionsScene.h"
#include "shooter/CharacterHealth.h"
#include "shooter/CharacterWeapons.h"
#include "shooter/Grenade.h"
#include "shooter/Gun.h"
#include "shooter/ThirdPersonInput.h"

namespace leveltest {
namespace {

// Ends with a slash so that a control's name can follow directly. It is a plain pointer, so the
// other operand of each + has to be a std::string.
const char* kSupplies = "Canvas/HUD/Supplies/";

// Seeds the saved stock, starts a level and reads the results back from the saved values, the HUD
// and the player's components. Stock or balance has to be saved before Play, because the level
// start is what brings the controls in line with it.
class SuppliesTest : public ActionsScene {
 protected:
  // Writes the saved values only; controls already on screen keep their state until the game
  // refreshes them.
  void Stock(int grenades, int ammo, int health) {
    saved().SetInt("Grenades", grenades);
    saved().SetInt("AmmoRefill", ammo);
    saved().SetInt("HealthKits", health);
  }
  /// Seeds the stock, plays level 0 past its objective and the weapon selection.
  void Play(int grenades, int ammo, int health) {
    Stock(grenades, ammo, health);
    Begin("Gameplay", 0);
    // 40 frames are 0.8 s at the 0.02 s frame that the timings further down count with.
    Frames(40);
  }
  bool Shown(const std::string& control) { return Active(kSupplies + control); }
  shooter::CharacterHealth& Health() { return OnPlayer<shooter::CharacterHealth>(); }
  // Looked up by path and not through the hand, so it still finds the rifle after a test has
  // deactivated it.
  shooter::Gun& Rifle() { return Get<shooter::Gun>("Players/Soldier0/RightHand/Rifle"); }
  // Counts the grenades present in the scene at this moment, not the throws made so far, so the
  // tests read it within a frame or so of the press.
  int Thrown() { return int(w.FindObjectsOfType<shooter::Grenade>().size()); }
};

// ---------------------------------------------------------------- refresh

struct RefreshCase {
  const char* name;
  int grenades, ammo, health;   // stored before the level starts
  // A supply whose stock is zero or below keeps the text it had, which is the question mark.
  const char* counts[3];        // count texts afterwards (grenade, ammo, health); "?" untouched
  bool useShown[3];
  int stored[3];                // stock afterwards
};
// Lets a failing case print its name; without it googletest would fall back to dumping the bytes
// of the struct.
std::ostream& operator<<(std::ostream& os, const RefreshCase& c) { return os << c.name; }

class RefreshTest : public SuppliesTest, public ::testing::WithParamInterface<RefreshCase> {};

// Runs the level start's refresh on a given stock and checks all three results for each supply:
// which control is active, what the count text says and what is saved afterwards.
TEST_P(RefreshTest, EachSupplyShowsExactlyOneOfItsControls) {
  const RefreshCase& c = GetParam();
  Stock(c.grenades, c.ammo, c.health);
  Load("Gameplay");
  Frames(1);  // the level start refreshes
  const char* use[3] = {"GrenadeBtn", "AmmoRefillBtn", "HealthKitBtn"};
  const char* offer[3] = {"GrenadeRewarded", "AmmoRefillRewarded", "HealthRewarded"};
  const char* keys[3] = {"Grenades", "AmmoRefill", "HealthKits"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Shown(use[i]), c.useShown[i]) << use[i];
    // The offer has to be the opposite of the use control, so both showing fails just as neither
    // showing does.
    EXPECT_NE(Shown(offer[i]), c.useShown[i]) << offer[i];
    EXPECT_EQ(TextAt(kSupplies + std::string(use[i]) + "/Count"), c.counts[i]) << use[i];
    // The default of -100 is a value no case expects, so a missing key cannot pass for a stock of
    // 0.
    EXPECT_EQ(saved().GetInt(keys[i], -100), c.stored[i]) << keys[i];
  }
}

// In NegativeIsWrittenZero a stock of -4 is saved back as 0, shows the offer and leaves its text
// alone, while the ammo stock of 1 beside it shows "1" and its use control. NoUpperLimit takes the
// largest 32-bit int to show that the refresh caps nothing.
INSTANTIATE_TEST_SUITE_P(
    Stocks, RefreshTest,
    ::testing::Values(RefreshCase{"Seeded", 3, 2, 2, {"3", "2", "2"}, {true, true, true}, {3, 2, 2}},
                      RefreshCase{"AllEmpty", 0, 0, 0, {"?", "?", "?"}, {false, false, false}, {0, 0, 0}},
                      RefreshCase{"NegativeIsWrittenZero", -4, 1, -1, {"?", "1", "?"}, {false, true, false}, {0, 1, 0}},
                      RefreshCase{"NoUpperLimit", 2147483647, 1000, 1, {"2147483647", "1000", "1"}, {true, true, true},
                                  {2147483647, 1000, 1}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// ---------------------------------------------------------------- use

TEST_F(SuppliesTest, TheLastGrenadeSwapsItsUseControlForTheOffer) {
  Play(1, 2, 2);
  ASSERT_TRUE(Shown("GrenadeBtn"));
  Tap("Canvas/HUD/Supplies/GrenadeBtn");
  Frames(1);  // the kit takes the press at its next update
  EXPECT_EQ(Thrown(), 1);
  EXPECT_EQ(saved().GetInt("Grenades", -100), 0);
  // The last write is compared as well as the stored value, because a use may write more than once
  // on its way to 0.
  EXPECT_EQ(writes->Writes("Grenades").back(), 0);
  EXPECT_FALSE(Shown("GrenadeBtn"));
  EXPECT_TRUE(Shown("GrenadeRewarded"));
}

TEST_F(SuppliesTest, AStockOfZeroGoesToMinusOneThenZero) {
  Play(0, 2, 2);
  // Starting the level may already have written this key, so only the writes after this point are
  // compared.
  const size_t before = writes->Writes("Grenades").size();
  // The grenade control is hidden, but the kit's own grenade input does not look at the stock.
  gm().currentPlayer->GetComponent<shooter::ThirdPersonInput>()->ThrowGrenade();
  Frames(1);
  auto all = writes->Writes("Grenades");
  // The use subtracts first, 0 - 1 = -1, and the refresh that follows then writes the negative
  // stock back as 0.
  EXPECT_EQ(std::vector<int>(all.begin() + long(before), all.end()), (std::vector<int>{-1, 0}));
  EXPECT_EQ(Thrown(), 1) << "the kit throws whatever the stock";
  EXPECT_TRUE(Shown("GrenadeRewarded"));
}

TEST_F(SuppliesTest, EveryPressUsesAGrenadeAlsoDuringAThrow) {
  Play(3, 2, 2);
  Tap("Canvas/HUD/Supplies/GrenadeBtn");
  Frames(1);
  ASSERT_EQ(Thrown(), 1);
  Tap("Canvas/HUD/Supplies/GrenadeBtn");  // the first throw is still under way
  Frames(1);
  EXPECT_EQ(Thrown(), 1);
  // Two presses take the stock from 3 to 1 although only one grenade is in the scene.
  EXPECT_EQ(saved().GetInt("Grenades", -100), 1) << "counted before the kit found the throw under way";
  EXPECT_EQ(TextAt("Canvas/HUD/Supplies/GrenadeBtn/Count"), "1");
}

// The kits and maximum health going in, then the kits left and whether the offer has replaced the
// use control.
struct KitCase {
  const char* name;
  int kits;
  float maxHealth;
  int kitsAfter;
  bool offerAfter;
};
std::ostream& operator<<(std::ostream& os, const KitCase& c) { return os << c.name; }

class HealthKitTest : public SuppliesTest, public ::testing::WithParamInterface<KitCase> {};

TEST_P(HealthKitTest, AKitSetsHealth400WhateverTheMaximum) {
  const KitCase& c = GetParam();
  Play(3, 2, c.kits);
  Health().MaxHealth = c.maxHealth;
  // Damage comes first so that the kit has something to change.
  Health().Deal(30);
  Tap("Canvas/HUD/Supplies/HealthKitBtn");
  // A refill up to the maximum would give 100 and 1000 in the first two cases; 400 in every case
  // shows a fixed value that is set, neither added nor limited by MaxHealth.
  EXPECT_EQ(Health().health(), 400);
  EXPECT_EQ(saved().GetInt("HealthKits", -100), c.kitsAfter);
  EXPECT_EQ(Shown("HealthRewarded"), c.offerAfter);
  EXPECT_EQ(Shown("HealthKitBtn"), !c.offerAfter);
  // An empty supply's text is not rewritten, so after the last kit there is no new count to
  // compare.
  if (!c.offerAfter) {
    EXPECT_EQ(TextAt("Canvas/HUD/Supplies/HealthKitBtn/Count"), std::to_string(c.kitsAfter));
  }
}

INSTANTIATE_TEST_SUITE_P(Kits, HealthKitTest,
                         ::testing::Values(KitCase{"MaximumBelow400", 2, 100, 1, false},
                                           KitCase{"MaximumAbove400", 2, 1000, 1, false},
                                           KitCase{"LastKit", 1, 400, 0, true}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Two taps in a row show that the amount is added each time: from 60 spare bullets to 180 and then
// 300, while the stock goes 2, 1, 0 and the offer takes over.
TEST_F(SuppliesTest, ARefillAdds120SpareBulletsToTheGunInTheRightHand) {
  Play(3, 2, 2);
  const int spare = Rifle().SpareBullets;
  const int pistol = Get<shooter::Gun>("Players/Soldier0/RightHand/Pistol").SpareBullets;
  Tap("Canvas/HUD/Supplies/AmmoRefillBtn");
  EXPECT_EQ(Rifle().SpareBullets, spare + 120);
  EXPECT_EQ(Get<shooter::Gun>("Players/Soldier0/RightHand/Pistol").SpareBullets, pistol) << "only the gun in hand";
  EXPECT_EQ(saved().GetInt("AmmoRefill", -100), 1);
  EXPECT_EQ(TextAt("Canvas/HUD/Supplies/AmmoRefillBtn/Count"), "1");
  Tap("Canvas/HUD/Supplies/AmmoRefillBtn");
  EXPECT_EQ(Rifle().SpareBullets, spare + 240);
  EXPECT_EQ(saved().GetInt("AmmoRefill", -100), 0);
  EXPECT_TRUE(Shown("AmmoRefillRewarded"));
}

TEST_F(SuppliesTest, WithoutAGunInTheHandARefillIsNotUsed) {
  Play(3, 2, 2);
  ASSERT_NE(shooter::CharacterWeapons::GunInRightHand(*gm().currentPlayer), nullptr);
  // An inactive gun no longer counts as the one in the hand, which the two assertions around this
  // line establish before the refill is tried.
  Rifle().gameObject().SetActive(false);
  ASSERT_EQ(shooter::CharacterWeapons::GunInRightHand(*gm().currentPlayer), nullptr);
  // Called directly, with a stock of 2, so the missing gun is the only thing that can hold the
  // refill back.
  gm().ReFillAmmo();
  EXPECT_EQ(saved().GetInt("AmmoRefill", -100), 2);
  EXPECT_EQ(Rifle().SpareBullets, 60);
}

// ---------------------------------------------------------------- purchases

struct BuyCase {
  const char* name;
  // Also the stem from which the test builds the offer control, the panel path and the message, so
  // the spelling matters.
  const char* supply;  // "Grenade", "Health", "Ammo"
  int cash;
  bool bought;
};
std::ostream& operator<<(std::ostream& os, const BuyCase& c) { return os << c.name; }

class BuyTest : public SuppliesTest, public ::testing::WithParamInterface<BuyCase> {};

// Goes the player's way, from offer control to panel to Buy, and then checks all three supplies,
// so a purchase that reached the wrong one would show too.
TEST_P(BuyTest, ABalanceOf1000BuysWithoutDeducting) {
  const BuyCase& c = GetParam();
  const std::string supply = c.supply;
  saved().SetInt("TotalCash", c.cash);
  Play(0, 0, 0);  // every offer control shows
  Health().MaxHealth = 100;
  Health().Deal(30);
  const int spare = Rifle().SpareBullets;
  // Ammo is the exception in the naming: its control is AmmoRefillRewarded, whereas Grenade simply
  // gives GrenadeRewarded.
  const std::string offer = supply == "Ammo" ? "AmmoRefillRewarded" : supply + "Rewarded";
  const std::string panel = "Canvas/" + supply + "Addon";

  Tap(kSupplies + offer);
  EXPECT_TRUE(Active(panel));
  EXPECT_FALSE(statics().isAim) << "no aiming while a purchase panel is open";
  Tap(panel + "/Buy");
  EXPECT_TRUE(statics().isAim);
  EXPECT_EQ(saved().GetInt("TotalCash", -1), c.cash) << "nothing is deducted";
  // A refused purchase leaves the panel open, yet aiming is back on in both cases.
  EXPECT_EQ(Active(panel), !c.bought);
  EXPECT_EQ(TextAt("Canvas/HUD/Message"), c.bought ? supply + " Added" : "");

  EXPECT_EQ(saved().GetInt("Grenades", -100), c.bought && supply == "Grenade" ? 1 : 0);
  EXPECT_EQ(Shown("GrenadeBtn"), c.bought && supply == "Grenade");
  EXPECT_EQ(saved().GetInt("HealthKits", -100), 0) << "a bought kit is used at once";
  // Without a purchase the health stays at 100 - 30 = 70; a bought kit sets 400 even though the
  // maximum here is 100.
  EXPECT_EQ(Health().health(), c.bought && supply == "Health" ? 400 : 70);
  EXPECT_EQ(saved().GetInt("AmmoRefill", -100), 0) << "a bought refill is used at once";
  EXPECT_EQ(Rifle().SpareBullets, c.bought && supply == "Ammo" ? spare + 120 : spare);
}

// 1000 and 999 sit on either side of the price comparison. The largest int and a negative balance
// check that the comparison holds at the extremes and that the balance comes back unchanged.
INSTANTIATE_TEST_SUITE_P(Balances, BuyTest,
                         ::testing::Values(BuyCase{"Grenade1000", "Grenade", 1000, true},
                                           BuyCase{"Grenade999", "Grenade", 999, false},
                                           BuyCase{"Health1000", "Health", 1000, true},
                                           BuyCase{"Health999", "Health", 999, false},
                                           BuyCase{"AmmoRich", "Ammo", 2147483647, true},
                                           BuyCase{"Ammo999", "Ammo", 999, false},
                                           BuyCase{"AmmoNegativeBalance", "Ammo", -5000, false}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(SuppliesTest, OkClosesEveryPurchasePanel) {
  Play(0, 0, 0);
  // Opening one panel does not close another, so all three are open together before a single Close
  // is tapped.
  for (const char* command : {"ammo", "health", "grenade"}) gm().AddonPanelBtnActions(command);
  for (const char* panel : {"Canvas/AmmoAddon", "Canvas/HealthAddon", "Canvas/GrenadeAddon"}) ASSERT_TRUE(Active(panel));
  EXPECT_FALSE(statics().isAim);
  Tap("Canvas/GrenadeAddon/Close");
  EXPECT_TRUE(statics().isAim);
  for (const char* panel : {"Canvas/AmmoAddon", "Canvas/HealthAddon", "Canvas/GrenadeAddon"}) EXPECT_FALSE(Active(panel));
}

// ---------------------------------------------------------------- message

TEST_F(SuppliesTest, AMessageStaysFiveGameSecondsAndTheEarlierOneEmptiesALaterOne) {
  // 1000 is enough for all three purchases below because none of them lowers the balance.
  saved().SetInt("TotalCash", 1000);
  Play(0, 0, 0);
  gm().AddonPanelBtnActions("grenadeBuy");
  EXPECT_EQ(TextAt("Canvas/HUD/Message"), "Grenade Added");
  Frames(150);  // 3 s
  gm().AddonPanelBtnActions("healthBuy");
  EXPECT_EQ(TextAt("Canvas/HUD/Message"), "Health Added");
  gm().BtnAction("pause");
  // 200 frames would be 4 s of game time, well past the end of the first message's wait, if the
  // pause did not stop it.
  Frames(200);
  EXPECT_EQ(TextAt("Canvas/HUD/Message"), "Health Added") << "the wait counts game time";
  gm().BtnAction("resume");
  Frames(95);  // 4.9 s after the first
  EXPECT_EQ(TextAt("Canvas/HUD/Message"), "Health Added");
  // Reaches 5.1 s after the first message, when the second is only 2.1 s old: each routine empties
  // the text without checking whose message it holds.
  Frames(10);
  EXPECT_EQ(TextAt("Canvas/HUD/Message"), "") << "emptied by the first message's routine";
  // The second routine ends at 3 + 5 = 8 s. Starting the third message before that would have it
  // emptied early and spoil the timing below.
  Frames(150);  // 8.1 s: the second message's routine has ended too
  gm().AddonPanelBtnActions("ammoBuy");
  EXPECT_EQ(TextAt("Canvas/HUD/Message"), "Ammo Added");
  // 245 frames are 4.9 s and the next 10 pass the 5 s mark, so the third message gets its full
  // time once no older routine is left.
  Frames(245);
  EXPECT_EQ(TextAt("Canvas/HUD/Message"), "Ammo Added");
  Frames(10);
  EXPECT_EQ(TextAt("Canvas/HUD/Message"), "");
}

}  // namespace
}  // namespace leveltest

namespace leveltest {
namespace {

// ---------------------------------------------------------------- after the end

// Once the level has ended, the supplies are the player's to keep: nothing refills a dead or finished
// soldier, nothing is spent, and the dead body takes no more damage; a video watched to its end pays.
TEST_F(SuppliesTest, AfterTheLevelEndsNoSupplyIsUsedOrBoughtAndTheBodyTakesNoDamage) {
  for (const char* end : {"failed", "completed"}) {
    SCOPED_TRACE(end);
    // Ample cash, and stock in every supply, so that neither a low balance nor an empty supply can
    // explain why nothing happens. Both are saved again for the second pass.
    saved().SetInt("TotalCash", 5000);
    Play(3, 2, 2);
    if (std::string_view(end) == "failed") {
      // Far more damage than the soldier has health, so one hit ends the level as failed.
      Health().Deal(1e6f);
      ASSERT_EQ(gm().levelEnd(), level::GameManager::LevelEnd::Failed);
    } else {
      gm().LevelComplete();
    }
    // Taken after the end, so in the failed pass this is the dead soldier's health and a later
    // refill would show as a difference.
    const float health = Health().health();
    const int spare = Rifle().SpareBullets;
    gm().ReFillHealth();
    gm().ReFillAmmo();
    gm().Grenade();
    gm().AddonPanelBtnActions("healthBuy");
    gm().AddonPanelBtnActions("ammoBuy");
    Health().Deal(50);
    // The kit takes a grenade press only at its next update, so frames have to run before an
    // unchanged stock means anything.
    Frames(10);
    EXPECT_EQ(Health().health(), health);
    EXPECT_EQ(Rifle().SpareBullets, spare);
    EXPECT_EQ(saved().GetInt("HealthKits", -100), 2);
    EXPECT_EQ(saved().GetInt("AmmoRefill", -100), 2);
    EXPECT_EQ(saved().GetInt("Grenades", -100), 3);
  }
}

}  // namespace
}  // namespace leveltest
