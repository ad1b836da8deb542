// The rewarded offers played through the mediation and the desktop AdMob library: what each watched
// video pays, the completion panel's "2x" offer paying 500, the subscription each request adds and each
// run removes (a video not watched leaves its subscription, and one completion runs the handler once per
// pending subscription), the offline and mediation-less requests, and a pending subscription dropped with
// the level when its scene unloads.
#include <gtest/gtest.h>

#include "device/Device.h"
#include "level/ActionsScene.h"
#include "support/StepUntil.h"

namespace leveltest {
namespace {

class RewardedOffersTest : public ActionsScene {
 protected:
  void SetUp() override {
    StartAds();
    saved().SetInt("Grenades", 1);
    saved().SetInt("AmmoRefill", 1);
    saved().SetInt("HealthKits", 1);
  }
  /// Lets a fresh rewarded ad load, as the preload after a scene load does.
  void ReadyRewarded() {
    mediation()->LoadAds();
    Frames(1);
  }
  int Stock(const char* key) { return saved().GetInt(key, -100); }
};

// ---------------------------------------------------------------- what a watched video pays

struct OfferCase {
  const char* name;
  const char* openPanel;  // purchase command opening a panel first; "" for none
  const char* watch;      // the control tapped
  const char* option;
  int grenades, ammo, health, cash;  // stock and balance afterwards (from 1, 1, 1 and 0)
  const char* message;
  const char* panelAfter;  // the panel still open afterwards; "" for none
};
std::ostream& operator<<(std::ostream& os, const OfferCase& c) { return os << c.name; }

class OfferTest : public RewardedOffersTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(OfferTest, AWatchedVideoPaysItsOfferAndDropsItsSubscription) {
  const OfferCase& c = GetParam();
  Begin("Gameplay", 0);
  Frames(2);
  if (*c.openPanel) gm().AddonPanelBtnActions(c.openPanel);
  if (std::string(c.watch) == "Canvas/Complete/Panel/Offer2X") At("Canvas/Complete/Panel").SetActive(true);
  if (*c.watch) {
    Tap(c.watch);
  } else {
    gm().ShowRewarded(c.option);
  }
  EXPECT_EQ(gm().option, c.option);
  EXPECT_EQ(Subscriptions(), 1);
  ASSERT_EQ(OnScreen(), AdFormat::Rewarded);
  statics().isAim = false;
  CloseAd(true);

  EXPECT_EQ(Subscriptions(), 0);
  EXPECT_TRUE(statics().isAim);
  EXPECT_EQ(Stock("Grenades"), c.grenades);
  EXPECT_EQ(Stock("AmmoRefill"), c.ammo);
  EXPECT_EQ(Stock("HealthKits"), c.health);
  EXPECT_EQ(saved().GetInt("TotalCash", 0), c.cash);
  EXPECT_EQ(TextAt("Canvas/HUD/Message"), c.message);
  for (const char* panel : {"Canvas/GrenadeAddon", "Canvas/HealthAddon", "Canvas/AmmoAddon"})
    EXPECT_EQ(Active(panel), std::string(panel) == c.panelAfter) << panel;
}

INSTANTIATE_TEST_SUITE_P(
    Offers, OfferTest,
    ::testing::Values(
        OfferCase{"Grenade", "grenade", "Canvas/GrenadeAddon/Watch", "grenade", 2, 1, 1, 0, "Grenade Added", "Canvas/GrenadeAddon"},
        OfferCase{"Health", "health", "Canvas/HealthAddon/Watch", "health", 1, 1, 2, 0, "Health Added", "Canvas/HealthAddon"},
        OfferCase{"AmmoClosesItsPanel", "ammo", "Canvas/AmmoAddon/Watch", "ammo", 1, 2, 1, 0, "Ammo Added", ""},
        OfferCase{"TwoX", "", "Canvas/Complete/Panel/Offer2X", "2x", 1, 1, 1, 500, "", ""},
        OfferCase{"UnknownOfferPaysNothing", "", "", "gems", 1, 1, 1, 0, "", ""}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(RewardedOffersTest, TheCompletionPanels2XOfferPays500OnTopOfTheReward) {
  Begin("Gameplay", 0);
  gm().LevelComplete();
  ASSERT_TRUE(testsupport::StepUntil(w, [&] { return Active("Canvas/Complete/Panel/Offer2X"); }, 1000,
                                     "the completion panel to show"));
  ASSERT_EQ(saved().GetInt("FirstTime", 0), 1) << "the result is saved before the panel shows";
  const int reward = saved().GetInt("TotalCash", 0);
  ASSERT_EQ(reward, 1000) << "all three stars in the first chapter";
  Tap("Canvas/Complete/Panel/Offer2X");
  CloseAd(true);
  EXPECT_EQ(saved().GetInt("TotalCash", 0), reward + 500) << "a fixed 500, not twice the reward";
  EXPECT_FALSE(Active("Canvas/Complete/Panel/Offer2X"));
  Frames(300);  // the count-up runs to its end
  EXPECT_EQ(saved().GetInt("TotalCash", 0), reward + 500) << "the count-up pays nothing more";
}

// ---------------------------------------------------------------- subscriptions

TEST_F(RewardedOffersTest, AVideoNotWatchedKeepsItsSubscriptionForTheNextCompletion) {
  Begin("Gameplay", 0);
  Frames(2);
  gm().ShowRewarded("grenade");
  ASSERT_EQ(OnScreen(), AdFormat::Rewarded);
  CloseAd(false);
  EXPECT_EQ(Stock("Grenades"), 1) << "closed early: no reward";
  EXPECT_EQ(Subscriptions(), 1) << "and the handler stays subscribed";

  ReadyRewarded();
  gm().ShowRewarded("health");
  EXPECT_EQ(Subscriptions(), 2);
  ASSERT_EQ(OnScreen(), AdFormat::Rewarded);
  CloseAd(true);
  EXPECT_EQ(Stock("HealthKits"), 3) << "one run per pending subscription, each with the current offer";
  EXPECT_EQ(Stock("Grenades"), 1);
  EXPECT_EQ(Subscriptions(), 0) << "each run removed one";

  ReadyRewarded();
  gm().ShowRewarded("ammo");
  CloseAd(true);
  EXPECT_EQ(Stock("AmmoRefill"), 2) << "once, now that nothing was pending";
  EXPECT_EQ(Stock("HealthKits"), 3);
}

TEST_F(RewardedOffersTest, ARequestWithNoAdReadyStillSubscribes) {
  Begin("Gameplay", 0);
  Frames(2);
  gm().ShowRewarded("grenade");
  CloseAd(true);
  ASSERT_EQ(Subscriptions(), 0);
  gm().ShowRewarded("grenade");  // the watched ad is spent; this request only starts a load
  EXPECT_FALSE(OnScreen());
  EXPECT_EQ(Subscriptions(), 1);
  Frames(1);
  gm().ShowRewarded("grenade");
  ASSERT_EQ(OnScreen(), AdFormat::Rewarded);
  EXPECT_EQ(Subscriptions(), 2);
  CloseAd(true);
  EXPECT_EQ(Stock("Grenades"), 1 + 1 + 2);
}

TEST_F(RewardedOffersTest, OfflineNothingIsRequestedAndTheOfferIsKept) {
  Begin("Gameplay", 0);
  Frames(2);
  gm().option = "ammo";
  w.device().SetInternetReachability(engine::NetworkReachability::NotReachable);
  gm().ShowRewarded("grenade");
  EXPECT_EQ(gm().option, "ammo");
  EXPECT_EQ(Subscriptions(), 0);
  EXPECT_FALSE(OnScreen());
  w.device().SetInternetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
  gm().ShowRewarded("grenade");
  EXPECT_EQ(gm().option, "grenade");
  EXPECT_EQ(Subscriptions(), 1);
}

TEST_F(RewardedOffersTest, ASubscriptionPendingWhenTheLevelUnloadsIsDroppedWithIt) {
  Begin("Gameplay", 0);
  Frames(2);
  gm().ShowRewarded("grenade");
  CloseAd(false);
  ASSERT_EQ(Subscriptions(), 1);
  gm().BtnAction("restart");
  Frames(1);
  EXPECT_EQ(Subscriptions(), 0) << "the removed manager's subscription no longer counts";

  DismissObjective();
  ReadyRewarded();
  gm().ShowRewarded("health");
  CloseAd(true);
  EXPECT_EQ(Stock("HealthKits"), 2) << "paid once, by the fresh manager";
  EXPECT_EQ(Stock("Grenades"), 1) << "never by the removed one";

  gm().ShowRewarded("grenade");  // no ad ready: pending
  ASSERT_EQ(Subscriptions(), 1);
  gm().BtnAction("home");
  Frames(1);
  ASSERT_EQ(statics().instance, nullptr);
  CloseAd(false);  // the leaving interstitial
  ReadyRewarded();
  mediation()->ShowRewardedAd(0);  // a video watched in the main menu
  ASSERT_EQ(OnScreen(), AdFormat::Rewarded);
  CloseAd(true);
  EXPECT_EQ(Stock("Grenades"), 1);
  EXPECT_EQ(mediation()->OnRewardedAdCompleted.count(), 0);
}

class NoMediationTest : public ActionsScene {};

TEST_F(NoMediationTest, TheOfferIsRememberedAndNothingElseHappens) {
  Begin("Gameplay", 0);  // no launch scene: no mediation
  gm().ShowRewarded("ammo");
  EXPECT_EQ(gm().option, "ammo");
  EXPECT_EQ(saved().GetInt("AmmoRefill", 0), 2) << "the seeded stock";
  EXPECT_FALSE(OnScreen());
}

}  // namespace
}  // namespace leveltest
