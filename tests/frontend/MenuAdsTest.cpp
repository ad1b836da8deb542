// The menus' ad requests through a running mediation over the desktop AdMob library: the mediation's
// object from the launch screen survives into the main menu, which asks for its banner on every
// activation; "chapter" and a level tap ask for an interstitial only once "FirstTime" is 1.
#include "MenuScene.h"
#include "mediation/AdSequence.h"
#include "mediation/KorvaneAdsMediation.h"
#include "sdk/admob/MobileAds.h"

namespace frontendtest {
namespace {

using Korvane::KorvaneAdsData;
using Korvane::KorvaneAdsMediation;
using Korvane::Base::NetworkType;

constexpr const char* kShown = "Admob Interstitial Ad Shown";

class MenuAdsTest : public MenuScene {
 protected:
  MenuAdsTest() {
    Korvane::SO::AdSequence config;
    config.logType = NetworkType::LogLevel::Full;
    NetworkType::SceneSequence e;
    e.interstitial = {{KorvaneAdsData::InterstitialAdType::Admob}, KorvaneAdsData::InterstitialAdType::Admob};
    e.rewarded = {{KorvaneAdsData::RewardedAdType::Admob}, KorvaneAdsData::RewardedAdType::Admob};
    e.banner.Enable = true;
    e.banner.sequence = {KorvaneAdsData::BannerAdType::Admob};
    e.banner.failOver = KorvaneAdsData::BannerAdType::Admob;
    config.sequence = {e, e};
    Korvane::SO::AdSequence::Use(w, config);
    saved().SetInt("PrivacyChecked", 1);
    MarkClaimed(1h);
  }
  /// Steps frames, each after the library has handed over every answer due.
  void AdFrames(int n) {
    for (int i = 0; i < n; ++i) {
      GoogleMobileAds::Api::MobileAds::Of(w).Settle();
      w.Step(1.0 / 60);
    }
  }
  /// Launches into the main menu and lets the preloads arrive.
  void Launch() {
    Load("Launch");
    AdFrames(5);
    ASSERT_EQ(ActiveScene(), "MainMenu");
  }
};

TEST_F(MenuAdsTest, TheMediationFromTheLaunchScreenServesTheMenusBanner) {
  Load("Launch");
  KorvaneAdsMediation* ads = KorvaneAdsMediation::Instance(w);
  ASSERT_NE(ads, nullptr);
  EXPECT_FALSE(ads->ShowingBanner());
  AdFrames(5);
  ASSERT_EQ(ActiveScene(), "MainMenu");
  EXPECT_EQ(KorvaneAdsMediation::Instance(w), ads);
  EXPECT_TRUE(ads->ShowingBanner());
  EXPECT_EQ(ads->SceneId(), 0);
  EXPECT_EQ(GoogleMobileAds::Api::MobileAds::Of(w).banners().size(), 1u);
}

struct GateCase {
  const char* name;
  int firstTime;  // -1: key absent
  int shown;
};

class InterstitialGateTest : public MenuAdsTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(InterstitialGateTest, ChapterAsksOnlyOnceALevelWasCompleted) {
  if (GetParam().firstTime >= 0) saved().SetInt("FirstTime", GetParam().firstTime);
  Launch();
  log.Clear();
  ASSERT_TRUE(Click("Canvas/MainMenuPanel/Play"));
  AdFrames(2);
  EXPECT_TRUE(Shown(kChapters));
  EXPECT_EQ(log.Count(kShown), GetParam().shown);
}

TEST_P(InterstitialGateTest, ALevelTapAsksOnlyOnceALevelWasCompleted) {
  Launch();
  menu().MainMenuBtnAction("chapter");
  menu().ChapterSelectionBtnAction("chapter");
  // Set after "chapter", whose own interstitial would leave none ready until the next scene load.
  if (GetParam().firstTime >= 0) saved().SetInt("FirstTime", GetParam().firstTime);
  log.Clear();
  ASSERT_TRUE(Click("Canvas/EpisodeSelectionPanel/Chapter0/Level0"));
  EXPECT_TRUE(Shown("Canvas/Loading/Image"));  // the load began before the request
  AdFrames(2);
  EXPECT_EQ(log.Count(kShown), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(FirstTime, InterstitialGateTest,
                         ::testing::Values(GateCase{"Absent", -1, 0}, GateCase{"Zero", 0, 0}, GateCase{"One", 1, 1},
                                           GateCase{"Two", 2, 0}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(MenuAdsTest, EveryVisitAsksForTheBannerAgain) {
  Launch();
  KorvaneAdsMediation* ads = KorvaneAdsMediation::Instance(w);
  ads->HideBanner();
  EXPECT_TRUE(GoogleMobileAds::Api::MobileAds::Of(w).banners().empty());
  Load("MainMenu");
  AdFrames(3);
  EXPECT_EQ(GoogleMobileAds::Api::MobileAds::Of(w).banners().size(), 1u);
}

}  // namespace
}  // namespace frontendtest
