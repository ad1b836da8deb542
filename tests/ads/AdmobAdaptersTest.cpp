// The AdMob adapters played through a running mediation: the consent on every request, the ready flags
// through load, open, reward and close, fresh library objects after a show, one banner at a time, late
// answers for hidden banners, the native ad's elements, and the main thread for every handler.
#include <gtest/gtest.h>

#include <thread>

#include "AdsScene.h"
#include "adapters/admob/AdmobBanner.h"
#include "adapters/admob/AdmobInterstitial.h"
#include "adapters/admob/AdmobNativeAd.h"
#include "adapters/admob/AdmobRewarded.h"
#include "sdk/admob/RewardedAd.h"
#include "ui/RawImage.h"
#include "ui/Text.h"

namespace adstest {
namespace {

using namespace GoogleMobileAds::Api;
namespace Admob = Korvane::Adpater::Admob;

// Finds the running adapters by their ad type numbers: AdMob is 0 among the interstitials, 10
// among the rewarded ads, 20 among the banners and 30 among the native ads.
class AdmobTest : public AdsScene {
 protected:
  Admob::AdmobInterstitial& Interstitial() { return AdapterAt<Admob::AdmobInterstitial>(0); }
  Admob::AdmobRewarded& Rewarded() { return AdapterAt<Admob::AdmobRewarded>(10); }
  Admob::AdmobBanner& Banner() { return AdapterAt<Admob::AdmobBanner>(20); }
  // Made on first use, in the scene then loaded. A test that loads another scene must keep the
  // object alive with DontDestroyOnLoad, or probe_ would point to a destroyed component.
  RewardProbe& Probe() {
    if (!probe_) probe_ = w.CreateObject("Probe").AddComponent<RewardProbe>();
    return *probe_;
  }
  // Passes the container and its four children from the loaded scene, so that scene must have the
  // Canvas/Native objects.
  void ShowNative(int id) {
    mediation().ShowNativeAd(id, &At("Canvas/Native"), &Get<engine::RawImage>("Canvas/Native/Icon"),
                             &Get<engine::RawImage>("Canvas/Native/AdChoices"), &Get<engine::Text>("Canvas/Native/Headline"),
                             &Get<engine::Text>("Canvas/Native/CallToAction"));
  }

 private:
  RewardProbe* probe_ = nullptr;
};

// The consent operations are held as member pointers, so that one test body can call a different
// one before and after the start.
struct ConsentCase {
  const char* name;
  void (KorvaneAdsMediation::*before)();  // consent operation before Initialize
  void (KorvaneAdsMediation::*after)();   // and after it (null: none)
  bool npa;
};

std::ostream& operator<<(std::ostream& os, const ConsentCase& c) { return os << c.name; }

// AdmobTest already is a googletest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ConsentTest : public AdmobTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentTest, EveryRequestCarriesTheConsentOfTheStart) {
  const ConsentCase& c = GetParam();
  AdSequence config = AdmobConfig(1);
  // Keeps the start from initializing by itself. An automatic start would take the default consent
  // before the case could set its own.
  config.Init = NetworkType::InitializiationType::OnDemad;
  Start(config);
  (mediation().*c.before)();
  mediation().Initialize();
  if (c.after) (mediation().*c.after)();
  mediation().LoadAds();
  mediation().ShowBanner(0);
  ShowNative(0);
  Frames(2);
  auto requests = ads().requests();
  // LoadAds asks for the interstitial and the rewarded ad, and the two Show calls for one ad each.
  ASSERT_EQ(requests.size(), 4u) << "interstitial, rewarded, banner and native";
  for (auto& r : requests) {
    auto npa = r.extras.find("npa");
    // A request counts as non-personalized only when npa is present and "1". The size check after
    // it rules out any further extra beside it.
    EXPECT_EQ(npa != r.extras.end() && npa->second == "1", c.npa) << r.adUnitId;
    EXPECT_LE(r.extras.size(), 1u) << r.adUnitId;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Consents, ConsentTest,
    ::testing::Values(ConsentCase{"Granted", &KorvaneAdsMediation::GrantConsent, nullptr, false},
                      ConsentCase{"Default", &KorvaneAdsMediation::DefaultConsent, nullptr, false},
                      ConsentCase{"Revoked", &KorvaneAdsMediation::RevokeConsent, nullptr, true},
                      ConsentCase{"RevokedAfterTheStartChangesNothing", &KorvaneAdsMediation::GrantConsent,
                                  &KorvaneAdsMediation::RevokeConsent, false},
                      ConsentCase{"GrantedAfterTheStartChangesNothing", &KorvaneAdsMediation::RevokeConsent,
                                  &KorvaneAdsMediation::GrantConsent, true}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(AdmobTest, AutoStartAlwaysTakesTheDefaultConsent) {
  AdSequence config = AdmobConfig(1);
  config.consent = NetworkType::Consent::Revoked;  // the wake sets Default just before it starts
  Start(config);
  Frames(2);
  const auto requests = ads().requests();
  ASSERT_EQ(requests.size(), 2u) << "the start preloads its full-screen ads";
  EXPECT_EQ(RequestCount(AdFormat::Interstitial), 1);
  EXPECT_EQ(RequestCount(AdFormat::Rewarded), 1);
  // Stricter than the consent cases above: the key must be absent altogether, even though the
  // configuration says Revoked.
  for (auto& r : requests) EXPECT_EQ(r.extras.count("npa"), 0u) << r.adUnitId;
}

TEST_F(AdmobTest, InterstitialFlagThroughLoadOpenAndClose) {
  // The viewer leaves the ad open until CloseTestAd, which gives the test time to look at the flag
  // while the ad is on the screen.
  ads().settings().viewer = Viewer::Stay;
  Start(AdmobConfig(1));  // the launch scene's load preloads
  EXPECT_FALSE(Interstitial().isAdLoaded()) << "not before the answer";
  Frames(1);
  EXPECT_TRUE(Interstitial().isAdLoaded());
  mediation().ShowInterstitialAd(0);
  Frames(1);
  EXPECT_FALSE(Interstitial().isAdLoaded()) << "cleared on opening";
  mediation().ShowInterstitialAd(0);  // nothing ready: nothing happens
  // Asks the adapter directly as well, past the mediation. The count of one below covers both
  // attempts.
  Interstitial().ShowAd();
  Frames(1);
  EXPECT_EQ(log.Count("Admob Interstitial Ad Shown"), 1);
  ads().CloseTestAd(false);
  Frames(1);
  EXPECT_EQ(log.Count("Admob Interstitial Ad Closed"), 1);
  EXPECT_EQ(Interstitial().interstitialAd(), nullptr) << "destroyed on close";
  EXPECT_FALSE(ads().shownAd());

  // Ads keep coming: the next load makes a fresh object for the same ad unit.
  mediation().LoadAds();
  Frames(1);
  ASSERT_NE(Interstitial().interstitialAd(), nullptr);
  EXPECT_TRUE(Interstitial().isAdLoaded());
  mediation().ShowInterstitialAd(0);
  Frames(1);
  EXPECT_EQ(log.Count("Admob Interstitial Ad Shown"), 2);
  auto requests = ads().requests();
  ASSERT_EQ(RequestCount(AdFormat::Interstitial), 2);
  EXPECT_EQ(requests.back().adUnitId, KorvaneAdsData::AdmobIDs{}.Interstitial);
}

TEST_F(AdmobTest, RewardReachesTheSubscriberOnceOnTheMainThread) {
  // A default id belongs to no thread. The checks further down use this to show first that the
  // library's handler ran at all, and then that it ran on another thread than the test.
  std::thread::id libraryThread;
  Start(AdmobConfig(1));
  KorvaneAdsMediation& m = mediation();
  m.OnRewardedAdCompleted.Add(&Probe(), &RewardProbe::Rewarded);
  m.OnRewardedAdLoaded.Add(&Probe(), &RewardProbe::Loaded);
  // The library itself raises the reward on its own thread.
  Rewarded().rewarded()->OnUserEarnedReward.Add([&](const Reward&) { libraryThread = std::this_thread::get_id(); });
  Frames(1);
  EXPECT_EQ(Probe().loaded, 1);
  // No viewer is set here, and the default one watches to the end, so the reward arrives within
  // the next frame.
  m.ShowRewardedAd(0);
  Frames(1);
  EXPECT_EQ(Probe().rewards, 1);
  EXPECT_EQ(Probe().onMainThread, std::vector<bool>{true});
  EXPECT_NE(libraryThread, std::thread::id());
  EXPECT_NE(libraryThread, std::this_thread::get_id());
  EXPECT_FALSE(Rewarded().isAdLoaded()) << "cleared by the reward";
  m.ShowRewardedAd(0);  // no new load: nothing shows
  Frames(1);
  EXPECT_EQ(Probe().rewards, 1);
  EXPECT_EQ(log.Count("Admob Rewarded Video opened"), 1);

  m.LoadAds();  // a fresh object, and the next video pays again
  Frames(1);
  EXPECT_EQ(Probe().loaded, 2);
  m.ShowRewardedAd(0);
  Frames(1);
  EXPECT_EQ(Probe().rewards, 2);
  // One entry for each reward, so both the first and the second must have reached the probe on the
  // main thread.
  EXPECT_EQ(Probe().onMainThread, (std::vector<bool>{true, true}));
  EXPECT_EQ(RequestCount(AdFormat::Rewarded), 2);
}

TEST_F(AdmobTest, ClosedWithoutRewardLeavesTheFlagSet) {
  // This viewer closes the video before the reward. The reward is what clears the ready flag, so
  // here the flag stays set after the close.
  ads().settings().viewer = Viewer::Close;
  Start(AdmobConfig(1));
  mediation().OnRewardedAdCompleted.Add(&Probe(), &RewardProbe::Rewarded);
  Frames(1);
  mediation().ShowRewardedAd(0);
  Frames(1);
  EXPECT_EQ(log.Count("Admob Rewarded Video Closed"), 1);
  EXPECT_TRUE(Rewarded().isAdLoaded());
  EXPECT_EQ(Probe().rewards, 0);
  mediation().ShowRewardedAd(0);  // the flag says ready; the spent object refuses
  Frames(1);
  EXPECT_EQ(log.Count("Admob Rewarded Video fail to show"), 1);
  EXPECT_EQ(Probe().rewards, 0);
}

TEST_F(AdmobTest, ALoadWhileAVideoIsWatchedKeepsItsReward) {
  // Keeps the first video open across the scene change, so that two library objects exist at once:
  // the one being watched and the one just loaded.
  ads().settings().viewer = Viewer::Stay;
  Start(AdmobConfig(1));
  w.DontDestroyOnLoad(Probe().gameObject());  // the reward's subscriber outlives the scene
  mediation().OnRewardedAdCompleted.Add(&Probe(), &RewardProbe::Rewarded);
  Frames(1);
  mediation().ShowRewardedAd(0);
  Frames(1);
  engine::SceneManager::Of(w).LoadScene("Plain");  // preloads while the video is still on the screen
  Frames(2);
  // Closes with the reward. It comes from the older object, whose handlers must still be connected
  // although a fresh one has taken its place in the adapter.
  ads().CloseTestAd(true);
  Frames(1);
  EXPECT_EQ(Probe().rewards, 1);
  EXPECT_EQ(log.Count("Admob Rewarded Video Closed"), 1);
  EXPECT_TRUE(Rewarded().isAdLoaded()) << "the fresh object's ad, loaded meanwhile";
}

// The number given to ShowBanner picks the entry, and with it the size and position. The two
// entries differ in both, so a view kept from the first request would be noticed.
TEST_F(AdmobTest, HiddenBannerThenLoadAtANewSizeAndPosition) {
  AdSequence config = AdmobConfig(2);
  config.sequence[0].banner.BannerSize = NetworkType::BannerSize::Banner;
  config.sequence[0].banner.bannerPosition = NetworkType::BannerPosition::Bottom_Center;
  config.sequence[1].banner.BannerSize = NetworkType::BannerSize::SmartBanner;
  config.sequence[1].banner.bannerPosition = NetworkType::BannerPosition::Top_Left;
  Start(config);
  mediation().ShowBanner(0);
  EXPECT_TRUE(ads().banners().empty()) << "visible only once loaded";
  Frames(1);
  ASSERT_EQ(ads().banners().size(), 1u);
  EXPECT_EQ(ads().banners()[0].size, AdSize::Banner());
  EXPECT_EQ(ads().banners()[0].position, AdPosition::Bottom);
  // Hiding takes effect at once, without a frame in between, unlike showing, which waits for the
  // load.
  mediation().HideBanner();
  EXPECT_TRUE(ads().banners().empty());
  mediation().ShowBanner(1);
  Frames(1);
  ASSERT_EQ(ads().banners().size(), 1u);
  EXPECT_EQ(ads().banners()[0].size, AdSize::SmartBanner());
  EXPECT_EQ(ads().banners()[0].position, AdPosition::TopLeft);
  EXPECT_EQ(log.Count("Admob Banner Loaded and showing Banner"), 2);
}

struct PositionCase {
  NetworkType::BannerPosition configured;
  AdPosition shown;
};

class BannerPositionTest : public AdmobTest, public ::testing::WithParamInterface<PositionCase> {};

// Each case runs in a fresh scene with a single entry, so the place shown can only come from the
// configured position.
TEST_P(BannerPositionTest, EachPositionHasItsAdmobPlace) {
  AdSequence config = AdmobConfig(1);
  config.sequence[0].banner.bannerPosition = GetParam().configured;
  Start(config);
  mediation().ShowBanner(0);
  Frames(1);
  ASSERT_EQ(ads().banners().size(), 1u);
  EXPECT_EQ(ads().banners()[0].position, GetParam().shown);
}

using BP = NetworkType::BannerPosition;
// The centred positions lose their second word on AdMob's side: Top_Center becomes Top and
// Bottom_Center becomes Bottom.
INSTANTIATE_TEST_SUITE_P(Positions, BannerPositionTest,
                         ::testing::Values(PositionCase{BP::Top_Center, AdPosition::Top}, PositionCase{BP::Top_Right, AdPosition::TopRight},
                                           PositionCase{BP::Top_Left, AdPosition::TopLeft}, PositionCase{BP::Bottom_Center, AdPosition::Bottom},
                                           PositionCase{BP::Bottom_Right, AdPosition::BottomRight},
                                           PositionCase{BP::Bottom_Left, AdPosition::BottomLeft}));

TEST_F(AdmobTest, ANewRequestTakesTheBannerNotHiddenBeforeIt) {
  Start(AdmobConfig(2));
  mediation().ShowBanner(0);
  Frames(1);
  // The old view is gone before any frame has run, so for a moment no banner is visible, and after
  // the load there is one and not two.
  mediation().ShowBanner(1);  // no HideBanner first
  EXPECT_TRUE(ads().banners().empty()) << "the old view went at the request";
  Frames(1);
  EXPECT_EQ(ads().banners().size(), 1u);
}

TEST_F(AdmobTest, ALoadFinishingAfterItsBannerWasHiddenShowsNothing) {
  Start(AdmobConfig(1));
  mediation().ShowBanner(0);
  // Settling lets the library finish without running a frame. Were it left out, the banner would
  // be hidden before there was an answer, which is the case of the next test.
  ads().Settle();  // the answer is queued for the main thread...
  mediation().HideBanner();  // ...and the banner hidden before the queue runs it
  Frames(2);
  EXPECT_TRUE(ads().banners().empty());
  // The log is checked as well, because a late handler could run and still leave no banner to see.
  EXPECT_EQ(log.Count("Admob Banner Loaded and showing Banner"), 0);
}

TEST_F(AdmobTest, HidingTwiceOrBeforeAnyLoadChangesNothing) {
  // A long delay keeps the answer away while the banner is hidden twice. AnswerNow then brings it
  // at once, so the test need not wait the 30 seconds.
  ads().settings().network.loadDelaySeconds = 30;
  Start(AdmobConfig(1));
  mediation().HideBanner();  // before any request
  mediation().ShowBanner(0);
  mediation().HideBanner();  // never loaded
  mediation().HideBanner();
  EXPECT_EQ(Banner().view(), nullptr);
  ads().AnswerNow();
  Frames(2);
  EXPECT_TRUE(ads().banners().empty());
  EXPECT_TRUE(mediation().ShowingBanner()) << "never cleared";
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(AdmobTest, AFailedBannerNeverShowsAndNoOtherNetworkIsAsked) {
  AdSequence config = AdmobConfig(1);
  // Makes only the banner's ad unit fail, with this message; the start's full-screen ads use other
  // units and load as usual.
  ads().settings().adUnits[config.adIds.admobIds.Banner] = {false, "No fill.", 0};
  Start(config);
  mediation().ShowBanner(0);
  Frames(2);
  EXPECT_TRUE(ads().banners().empty());
  EXPECT_EQ(log.Count("Admob Banner failed to load with error: No fill."), 1);
  EXPECT_NE(Banner().view(), nullptr) << "the failed view replaced the previous one";
  // A single request means that the failure led neither to a retry nor to a banner from elsewhere.
  EXPECT_EQ(RequestCount(AdFormat::Banner), 1);
}

TEST_F(AdmobTest, NativeAdFillsItsFourElementsAndShowsTheContainer) {
  Start(AdmobConfig(1));
  Frames(1);
  // The frame before this lets the preloaded ads answer first. With their lines cleared, the list
  // below can be compared line by line with the native ad's own.
  log.Clear();
  ShowNative(0);
  EXPECT_FALSE(At("Canvas/Native").activeSelf()) << "shown once the ad arrives";
  Frames(2);
  const NativeAdAssets& served = ads().settings().nativeAd;
  EXPECT_TRUE(At("Canvas/Native").activeSelf());
  EXPECT_EQ(Get<engine::RawImage>("Canvas/Native/Icon").texture, served.iconTexture);
  EXPECT_EQ(Get<engine::RawImage>("Canvas/Native/AdChoices").texture, served.adChoicesTexture);
  EXPECT_EQ(Get<engine::Text>("Canvas/Native/Headline").text, served.headline);
  EXPECT_EQ(Get<engine::Text>("Canvas/Native/CallToAction").text, served.callToAction);
  auto* ad = AdapterAt<Admob::AdmobNativeAd>(30).ad();
  ASSERT_NE(ad, nullptr);
  // The icon, the AdChoices image, the headline and the call to action. Registering them is what
  // ties a click on one of these objects to the ad.
  EXPECT_EQ(ad->registeredObjects().size(), 4u);
  EXPECT_TRUE(ad->PerformClick(At("Canvas/Native/CallToAction")));
  // The click's handler is queued for the main thread, so its log line appears only after another
  // frame.
  Frames(1);
  EXPECT_EQ(Lines(engine::LogLevel::Info),
            (std::vector<std::string>{"Loading Admob Native Ad", "Admob Native Ad Loaded", "Showing Admob Native Ad",
                                      "Admob Native Ad Impression", "Admob Native Ad clicked"}));
  mediation().HideNativeAd();
  EXPECT_FALSE(At("Canvas/Native").activeSelf());
  EXPECT_EQ(log.Count("Hiding Admob Native Ad"), 1);
}

TEST_F(AdmobTest, NativeAdSkipsAnElementRemovedBeforeItArrives) {
  Start(AdmobConfig(1));
  ShowNative(0);
  // Destroyed between the request and the answer, so the adapter is left holding an element that
  // no longer exists when the ad arrives.
  w.Destroy(&At("Canvas/Native/Headline"));
  Frames(2);
  EXPECT_TRUE(At("Canvas/Native").activeSelf());
  EXPECT_EQ(Get<engine::Text>("Canvas/Native/CallToAction").text, ads().settings().nativeAd.callToAction);
  // Three of the four elements are registered: the missing headline is passed over, and those
  // after it are still filled.
  EXPECT_EQ(AdapterAt<Admob::AdmobNativeAd>(30).ad()->registeredObjects().size(), 3u);
}

}  // namespace
}  // namespace adstest
