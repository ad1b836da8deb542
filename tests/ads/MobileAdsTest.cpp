// The desktop AdMob library's own rules, as an adapter meets them: requests and their extras, what a load
// does to an object that holds an ad, one show per object, what the viewer does, destroyed objects, and
// the thread the events come on.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "AdsScene.h"
#include "sdk/admob/AdLoader.h"
#include "sdk/admob/BannerView.h"
#include "sdk/admob/InterstitialAd.h"
#include "sdk/admob/RewardedAd.h"
#include "sdk/admob/UnifiedNativeAd.h"

namespace adstest {
namespace {

using namespace GoogleMobileAds::Api;

/// Records the events of a full-screen ad in order, and whether any came on the caller's thread.
struct Recorder {
  // Guards events, because Add can run on the library's thread while the test thread is in Take.
  std::mutex mutex;
  std::vector<std::string> events;
  // Taken when the Recorder is constructed, so a Recorder has to be made on the test's own thread
  // for the count in onCaller to mean anything.
  std::thread::id caller = std::this_thread::get_id();
  // Atomic because Add raises it before taking the lock.
  std::atomic<int> onCaller{0};
  void Add(std::string e) {
    if (std::this_thread::get_id() == caller) ++onCaller;
    std::lock_guard lock(mutex);
    events.push_back(std::move(e));
  }
  // Moves the list out and leaves it empty, so a second Take returns just what came after the
  // first. Tests use this to drop "loaded" before they look at a show.
  std::vector<std::string> Take() {
    std::lock_guard lock(mutex);
    return std::exchange(events, {});
  }
};

// Works for an ad type that has these five events. The handlers hold r by reference, so the
// Recorder must outlive the ad: the tests declare it first, and the ad is then destroyed before
// it.
template <class Ad>
void Listen(Ad& ad, Recorder& r) {
  ad.OnAdLoaded.Add([&](const EventArgs&) { r.Add("loaded"); });
  ad.OnAdFailedToLoad.Add([&](const AdFailedToLoadEventArgs& a) { r.Add("failed to load: " + a.Message); });
  ad.OnAdOpening.Add([&](const EventArgs&) { r.Add("opening"); });
  ad.OnAdFailedToShow.Add([&](const AdErrorEventArgs& a) { r.Add("failed to show: " + a.Message); });
  ad.OnAdClosed.Add([&](const EventArgs&) { r.Add("closed"); });
  // For an ad type without the reward event this branch is discarded at compile time, so the same
  // helper also compiles for interstitials.
  if constexpr (requires { ad.OnUserEarnedReward; })
    ad.OnUserEarnedReward.Add([&](const Reward& rw) { r.Add("reward " + rw.Type); });
}

class MobileAdsTest : public AdsScene {
 protected:
  AdRequest Plain() { return AdRequest::Builder().Build(); }
};

TEST_F(MobileAdsTest, RequestsAreKeptWithTheirExtras) {
  InterstitialAd ad(ads(), "unit/i");
  // The extras go in as npa, then k. The expected std::map is ordered by key, so the order of
  // adding plays no part in the comparison.
  ad.LoadAd(AdRequest::Builder().AddExtra("npa", "1").AddExtra("k", "v").Build());
  // Read with no Settle before it: the request has to be recorded by the time LoadAd returns.
  auto requests = ads().requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].format, AdFormat::Interstitial);
  EXPECT_EQ(requests[0].adUnitId, "unit/i");
  EXPECT_EQ(requests[0].extras, (std::map<std::string, std::string>{{"k", "v"}, {"npa", "1"}}));
}

TEST_F(MobileAdsTest, EventsComeOnTheLibrarysThreadUnlessInline) {
  // One recorder serves both halves and onCaller is not reset between them. It must still be 0
  // after the first half, so the 1 at the end is the single inline event.
  Recorder r;
  {
    RewardedAd ad(ads(), "unit/r");
    Listen(ad, r);
    ad.LoadAd(Plain());
    // Lets the library's thread deliver its events; without it Take could run before "loaded" has
    // arrived.
    ads().Settle();
    EXPECT_EQ(r.Take(), std::vector<std::string>{"loaded"});
    EXPECT_EQ(r.onCaller, 0);
  }
  // Changed after the first ad's scope has ended. No Settle follows in this half, so "loaded" can
  // come from LoadAd itself alone.
  ads().settings().delivery = Delivery::Inline;
  RewardedAd ad(ads(), "unit/r");
  Listen(ad, r);
  ad.LoadAd(Plain());
  EXPECT_EQ(r.Take(), std::vector<std::string>{"loaded"}) << "raised before LoadAd returned";
  EXPECT_EQ(r.onCaller, 1);
}

TEST_F(MobileAdsTest, ALoadKeepsAReadyAdAndAnswersOncePerRequest) {
  Recorder r;
  InterstitialAd ad(ads(), "unit/i");
  Listen(ad, r);
  ad.LoadAd(Plain());
  ad.LoadAd(Plain());  // under way: ignored
  ads().Settle();
  EXPECT_TRUE(ad.IsLoaded());
  ad.LoadAd(Plain());  // ready: kept
  ads().Settle();
  // Three calls to LoadAd give one event: the two ignored calls raise neither "loaded" nor a
  // failure.
  EXPECT_EQ(r.Take(), std::vector<std::string>{"loaded"});
  EXPECT_EQ(RequestCount(AdFormat::Interstitial), 1);
}

TEST_F(MobileAdsTest, NoFillFailsWithTheNetworksMessageAndMayLoadAgain) {
  // Sets the answer for this one ad unit. Clearing the map further down brings back the default
  // answer, which has an ad.
  ads().settings().adUnits["unit/i"] = {false, "No ad to show.", 0};
  Recorder r;
  InterstitialAd ad(ads(), "unit/i");
  Listen(ad, r);
  ad.LoadAd(Plain());
  ads().Settle();
  EXPECT_FALSE(ad.IsLoaded());
  ads().settings().adUnits.clear();
  ad.LoadAd(Plain());
  ads().Settle();
  // Both answers came to the same object, so a failed load does not spend it, unlike a show.
  EXPECT_EQ(r.Take(), (std::vector<std::string>{"failed to load: No ad to show.", "loaded"}));
}

// One way a viewer treats a rewarded ad, with what must follow. The events leave out "loaded",
// since the test empties the recorder before Show.
struct ViewerCase {
  const char* name;
  Viewer viewer;
  std::vector<std::string> events;  // after Show
  bool onScreenAfter;
};

// GoogleTest prints the parameter through this when a case fails, so the output has the case's
// name and not its raw bytes.
std::ostream& operator<<(std::ostream& os, const ViewerCase& c) { return os << c.name; }

// Uses WithParamInterface and not TestWithParam, because MobileAdsTest already brings the
// GoogleTest base class.
class ViewerTest : public MobileAdsTest, public ::testing::WithParamInterface<ViewerCase> {};

TEST_P(ViewerTest, DecidesWhatAShownRewardedAdDoes) {
  const ViewerCase& c = GetParam();
  ads().settings().viewer = c.viewer;
  Recorder r;
  RewardedAd ad(ads(), "unit/r");
  Listen(ad, r);
  ad.LoadAd(Plain());
  ads().Settle();
  r.Take();
  ad.Show();
  // Checked before Settle: the ad counts as used as soon as Show returns, even in the FailToShow
  // row, where it never opens.
  EXPECT_FALSE(ad.IsLoaded()) << "a shown ad is used";
  ads().Settle();
  EXPECT_EQ(r.Take(), c.events);
  EXPECT_EQ(ads().shownAd().has_value(), c.onScreenAfter);
}

// The reward comes between opening and closing, and a viewer who closes at once gets none. Stay
// stops after "opening", so it is the one row that leaves an ad on the screen. The lambda turns
// the names into test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Viewers, ViewerTest,
    ::testing::Values(ViewerCase{"Close", Viewer::Close, {"opening", "closed"}, false},
                      ViewerCase{"WatchToReward", Viewer::WatchToReward, {"opening", "reward coins", "closed"}, false},
                      ViewerCase{"FailToShow", Viewer::FailToShow, {"failed to show: The ad could not be shown."}, false},
                      ViewerCase{"Stay", Viewer::Stay, {"opening"}, true}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(MobileAdsTest, TheCloseControlEndsAnAdThatStays) {
  ads().settings().viewer = Viewer::Stay;
  Recorder r;
  RewardedAd ad(ads(), "unit/r");
  Listen(ad, r);
  ad.LoadAd(Plain());
  ads().Settle();
  ad.Show();
  ads().Settle();
  // An ASSERT, because the next line dereferences the optional.
  ASSERT_TRUE(ads().shownAd());
  EXPECT_EQ(ads().shownAd()->format, AdFormat::Rewarded);
  // Passing true grants the reward as the ad closes. The second call comes before Settle, yet the
  // list below holds one reward and one "closed".
  ads().CloseTestAd(true);
  ads().CloseTestAd(true);  // closes once
  ads().Settle();
  EXPECT_EQ(r.Take(), (std::vector<std::string>{"loaded", "opening", "reward coins", "closed"}));
  EXPECT_FALSE(ads().shownAd());
}

TEST_F(MobileAdsTest, AnAdObjectShowsOnce) {
  Recorder r;
  InterstitialAd ad(ads(), "unit/i");
  Listen(ad, r);
  // A show that is refused for want of an ad does not spend the object: the load after it
  // succeeds.
  ad.Show();  // nothing loaded yet
  ad.LoadAd(Plain());
  ads().Settle();
  ad.Show();
  ads().Settle();
  ad.Show();            // shown already
  ad.LoadAd(Plain());   // spent
  ads().Settle();
  // Taken once at the end, so the order across all the steps is checked: the early show, the load,
  // the two events of the view, the late show and the late load.
  EXPECT_EQ(r.Take(), (std::vector<std::string>{"failed to show: The ad is not ready to be shown.", "loaded", "opening",
                                                "closed", "failed to show: The ad has been shown already.",
                                                "failed to load: The ad object has shown its ad; make a new one to load another."}));
  EXPECT_EQ(RequestCount(AdFormat::Interstitial), 1) << "a spent object sends no request";
}

TEST_F(MobileAdsTest, OneFullScreenAdAtATime) {
  ads().settings().viewer = Viewer::Stay;
  Recorder r;
  InterstitialAd first(ads(), "unit/a");
  InterstitialAd second(ads(), "unit/b");
  // Only the second ad is listened to, so the first one's "loaded" and "opening" are not in the
  // list.
  Listen(second, r);
  first.LoadAd(Plain());
  second.LoadAd(Plain());
  ads().Settle();
  first.Show();
  second.Show();
  ads().Settle();
  EXPECT_EQ(r.Take(), (std::vector<std::string>{"loaded", "failed to show: Another ad is on the screen."}));
  // A show refused because the screen is taken keeps the ad, whereas one that fails in the viewer
  // uses it up.
  EXPECT_TRUE(second.IsLoaded()) << "its ad is still there for later";
  first.Destroy();
  EXPECT_FALSE(ads().shownAd()) << "a destroyed ad leaves the screen";
}

TEST_F(MobileAdsTest, DestroyedObjectsRaiseNothingEvenForAnswersOnTheirWay) {
  // Holds the answers back, so both objects are destroyed while their loads are under way. Settle
  // does not wait for such answers; AnswerNow brings them forward.
  ads().settings().network.loadDelaySeconds = 30;
  Recorder r;
  InterstitialAd ad(ads(), "unit/i");
  BannerView banner(ads(), "unit/b", AdSize::Banner(), AdPosition::Bottom);
  Listen(ad, r);
  banner.OnAdLoaded.Add([&](const EventArgs&) { r.Add("banner loaded"); });
  ad.LoadAd(Plain());
  banner.LoadAd(Plain());
  ads().Settle();
  EXPECT_TRUE(r.Take().empty()) << "the answers are 30 s away";
  ad.Destroy();
  banner.Destroy();
  ads().AnswerNow();
  EXPECT_TRUE(r.Take().empty());
  ad.LoadAd(Plain());
  // Unlike a spent object, which reports a failure for both calls, a destroyed one stays silent.
  ad.Show();
  ads().Settle();
  EXPECT_TRUE(r.Take().empty()) << "a destroyed object's operations do nothing";
  EXPECT_FALSE(banner.IsVisible());
}

TEST_F(MobileAdsTest, BannerIsOnScreenWhileShownAndLoaded) {
  BannerView banner(ads(), "unit/b", AdSize::SmartBanner(), AdPosition::TopLeft);
  banner.Show();
  EXPECT_TRUE(ads().banners().empty()) << "nothing to draw before the ad arrives";
  banner.LoadAd(Plain());
  ads().Settle();
  // Stops the test here if there is no banner, since the next lines index the first one.
  ASSERT_EQ(ads().banners().size(), 1u);
  EXPECT_EQ(ads().banners()[0].size, AdSize::SmartBanner());
  EXPECT_EQ(ads().banners()[0].position, AdPosition::TopLeft);
  banner.Hide();
  EXPECT_TRUE(ads().banners().empty());
  // Hide keeps the loaded ad, so Show brings the banner back without another LoadAd.
  banner.Show();
  EXPECT_EQ(ads().banners().size(), 1u);
  banner.Destroy();
  banner.Show();
  EXPECT_TRUE(ads().banners().empty());
}

TEST_F(MobileAdsTest, NativeAdReportsOneImpressionAndClicksOnItsObjects) {
  // With inline delivery the handlers have run by the time LoadAd or PerformClick returns, so this
  // test needs no Settle.
  ads().settings().delivery = Delivery::Inline;
  std::shared_ptr<UnifiedNativeAd> received;
  int impressions = 0, clicks = 0;
  auto loader = AdLoader::Builder(ads(), "unit/n").ForUnifiedNativeAd().Build();
  loader->OnUnifiedNativeAdLoaded.Add([&](const UnifiedNativeAdEventArgs& a) { received = a.nativeAd; });
  loader->OnNativeAdImpression.Add([&](const EventArgs&) { ++impressions; });
  loader->OnNativeAdClicked.Add([&](const EventArgs&) { ++clicks; });
  loader->LoadAd(Plain());
  ASSERT_TRUE(received);
  EXPECT_EQ(received->GetHeadlineText(), ads().settings().nativeAd.headline);
  engine::GameObject& icon = w.CreateObject("Icon");
  engine::GameObject& other = w.CreateObject("Other");
  EXPECT_TRUE(received->RegisterIconImageGameObject(&icon));
  // The same object may stand for two assets. The ad still counts one impression, not one for each
  // registration.
  EXPECT_TRUE(received->RegisterHeadlineTextGameObject(&icon));
  EXPECT_FALSE(received->RegisterCallToActionGameObject(nullptr));
  EXPECT_TRUE(received->PerformClick(icon));
  // An object that was not registered is refused and raises no click, so clicks stays at 1.
  EXPECT_FALSE(received->PerformClick(other));
  EXPECT_EQ(impressions, 1);
  EXPECT_EQ(clicks, 1);

  // Built without ForUnifiedNativeAd, so the load fails with a message about the loader itself.
  auto plain = AdLoader::Builder(ads(), "unit/n").Build();
  std::string error;
  plain->OnAdFailedToLoad.Add([&](const AdFailedToLoadEventArgs& a) { error = a.Message; });
  plain->LoadAd(Plain());
  EXPECT_EQ(error, "The loader asks for no native ad format.");
}

}  // namespace
}  // namespace adstest
