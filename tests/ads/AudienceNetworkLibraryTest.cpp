// The desktop Audience Network library on its own: what each viewer does to a shown ad, the same
// object loading ad after ad, one full-screen ad at a time, loads while an ad is on the screen,
// disposed objects silent even for answers on their way, inline delivery, and the screen in points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/World.h"
#include "device/Device.h"
#include "sdk/audience_network/AdView.h"
#include "sdk/audience_network/AudienceNetworkAds.h"
#include "sdk/audience_network/InterstitialAd.h"
#include "sdk/audience_network/RewardedVideoAd.h"

namespace adstest {
namespace {

using namespace AudienceNetwork;

/// Collects the callbacks it hears, in order (from the library's thread: guarded).
class Recorder {
 public:
  void Add(std::string s) {
    std::lock_guard lock(mutex_);
    seen_.push_back(std::move(s));
  }
  // Empties the list as it returns it, so each call gives only what was heard since the one
  // before. The swap happens under the lock, so a callback arriving meanwhile is kept for the next
  // call.
  std::vector<std::string> Take() {
    std::lock_guard lock(mutex_);
    return std::exchange(seen_, {});
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> seen_;
};

// The handlers hold the recorder by reference, so it has to outlive the ad. The tests declare it
// first, which destroys it last.
void Listen(RewardedVideoAd& ad, Recorder& r) {
  ad.RewardedVideoAdDidLoad.Set([&r] { r.Add("loaded"); });
  ad.RewardedVideoAdDidFailWithError.Set([&r](std::string e) { r.Add("failed: " + e); });
  ad.RewardedVideoAdWillLogImpression.Set([&r] { r.Add("impression"); });
  ad.RewardedVideoAdDidClick.Set([&r] { r.Add("click"); });
  ad.RewardedVideoAdDidClose.Set([&r] { r.Add("closed"); });
  ad.RewardedVideoAdDidSucceed.Set([&r] { r.Add("s2s ok"); });
  ad.RewardedVideoAdDidFail.Set([&r] { r.Add("s2s failed"); });
}

void Listen(InterstitialAd& ad, Recorder& r) {
  ad.InterstitialAdDidLoad.Set([&r] { r.Add("loaded"); });
  ad.InterstitialAdDidFailWithError.Set([&r](std::string e) { r.Add("failed: " + e); });
  ad.InterstitialAdWillLogImpression.Set([&r] { r.Add("impression"); });
  ad.InterstitialAdDidClose.Set([&r] { r.Add("closed"); });
}

class AudienceNetworkLibraryTest : public ::testing::Test {
 protected:
  // Made from a bare World, without mediation or adapters, so callbacks are heard directly from
  // the library and no frames are stepped; Settle alone brings the answers.
  AudienceNetworkAds& ads() { return AudienceNetworkAds::Of(w); }
  engine::World w;
};

struct ViewerCase {
  const char* name;
  Viewer viewer;
  ServerSideCheck check;
  // The result expected from Show() itself, which is known at once; the callbacks in `heard` come
  // afterwards.
  bool shown;
  std::vector<std::string> heard;
};

std::ostream& operator<<(std::ostream& os, const ViewerCase& c) { return os << c.name; }

class AudienceViewerTest : public AudienceNetworkLibraryTest, public ::testing::WithParamInterface<ViewerCase> {};

// Load and show are each followed by Settle, so the callbacks of one step are complete before the
// next begins. "loaded" is common to all cases and is put in front of the case's own list.
TEST_P(AudienceViewerTest, DecidesWhatAShownRewardedVideoDoes) {
  const ViewerCase& c = GetParam();
  ads().settings().viewer = c.viewer;
  ads().settings().serverSideCheck = c.check;
  Recorder r;
  RewardedVideoAd ad(ads(), "p/rewarded");
  Listen(ad, r);
  ad.LoadAd();
  ads().Settle();
  EXPECT_EQ(ad.Show(), c.shown);
  ads().Settle();
  std::vector<std::string> heard = {"loaded"};
  heard.insert(heard.end(), c.heard.begin(), c.heard.end());
  EXPECT_EQ(r.Take(), heard);
  // Showing uses up the ad whatever the outcome, even when it failed to show or is still on the
  // screen.
  EXPECT_FALSE(ad.IsLoaded());
  EXPECT_EQ(bool(ads().shownAd()), c.viewer == Viewer::Stay);
}

// The check reports only for a video watched to the end: Closed has the check set to Succeed and
// yet hears no "s2s ok". When there is a check result, it comes before "closed".
INSTANTIATE_TEST_SUITE_P(
    Viewers, AudienceViewerTest,
    ::testing::Values(
        ViewerCase{
            "WatchedChecked", Viewer::WatchToEnd, ServerSideCheck::Succeed, true, {"impression", "s2s ok", "closed"}},
        ViewerCase{
            "WatchedRefused", Viewer::WatchToEnd, ServerSideCheck::Fail, true, {"impression", "s2s failed", "closed"}},
        ViewerCase{"WatchedUnchecked", Viewer::WatchToEnd, ServerSideCheck::None, true, {"impression", "closed"}},
        ViewerCase{"Closed", Viewer::Close, ServerSideCheck::Succeed, true, {"impression", "closed"}},
        ViewerCase{"FailsToShow", Viewer::FailToShow, ServerSideCheck::Succeed, false, {}},
        ViewerCase{"Stays", Viewer::Stay, ServerSideCheck::Succeed, true, {"impression"}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(AudienceNetworkLibraryTest, TheSameObjectLoadsAdAfterAd) {
  Recorder r;
  InterstitialAd ad(ads(), "p/inter");
  Listen(ad, r);
  EXPECT_FALSE(ad.Show()) << "nothing loaded";
  for (int round = 0; round < 3; ++round) {
    ad.LoadAd();
    ad.LoadAd();  // under way: one answer
    ads().Settle();
    ad.LoadAd();  // ready: kept, no request
    EXPECT_TRUE(ad.Show());
    ads().Settle();
  }
  // Nine LoadAd calls make three requests: in each round the second joins the one under way and
  // the third finds an ad ready.
  EXPECT_EQ(ads().requests().size(), 3u);
  EXPECT_EQ(r.Take(), (std::vector<std::string>{"loaded", "impression", "closed", "loaded", "impression", "closed",
                                                "loaded", "impression", "closed"}));
}

TEST_F(AudienceNetworkLibraryTest, OneFullScreenAdAtATimeAndNoLoadWhileOnTheScreen) {
  ads().settings().viewer = Viewer::Stay;
  Recorder r;
  InterstitialAd first(ads(), "p/a");
  InterstitialAd second(ads(), "p/b");
  // Only the first ad is recorded, so the second one's load adds nothing to the lists compared
  // below.
  Listen(first, r);
  first.LoadAd();
  second.LoadAd();
  ads().Settle();
  EXPECT_TRUE(first.Show());
  EXPECT_FALSE(second.Show()) << "the screen is taken";
  EXPECT_TRUE(second.IsLoaded()) << "its ad is kept for later";
  // Loading while this ad is shown is answered with an error instead of a request being queued,
  // and the shown ad stays where it is, as the checks on shownAd() confirm.
  first.LoadAd();
  ads().Settle();
  EXPECT_EQ(r.Take(),
            (std::vector<std::string>{"loaded", "impression",
                                      "failed: The ad is on the screen; load the next one once it has closed."}));
  ASSERT_TRUE(ads().shownAd());
  EXPECT_EQ(ads().shownAd()->placementId, "p/a");
  ads().CloseTestAd(false);
  ads().CloseTestAd(false);  // closes once
  ads().Settle();
  EXPECT_EQ(r.Take(), std::vector<std::string>{"closed"});
  EXPECT_TRUE(second.Show());
  // The second ad is also under Viewer::Stay, so only Dispose can have taken it off the screen.
  second.Dispose();
  EXPECT_FALSE(ads().shownAd()) << "a disposed ad leaves the screen";
}

TEST_F(AudienceNetworkLibraryTest, DisposedObjectsRaiseNothingEvenForAnswersOnTheirWay) {
  ads().settings().network.loadDelaySeconds = 30;
  Recorder r;
  InterstitialAd ad(ads(), "p/i");
  AdView view(ads(), "p/b", AdSize::BANNER_HEIGHT_50);
  Listen(ad, r);
  view.AdViewDidLoad.Add([&r] { r.Add("banner loaded"); });
  ad.LoadAd();
  view.LoadAd();
  // Returns without waiting out the 30 seconds, because Settle covers only answers that are due.
  ads().Settle();
  EXPECT_TRUE(r.Take().empty()) << "the answers are 30 s away";
  ad.Dispose();
  view.Dispose();
  // Both answers are forced after the disposal. They must be dropped, since a handler running now
  // could touch an owner that has already let go of the ad.
  ads().AnswerNow();
  EXPECT_TRUE(r.Take().empty());
  EXPECT_FALSE(ad.IsValid());
  EXPECT_TRUE(view.IsDisposed());
  EXPECT_FALSE(view.Show(0, 0, 320, 50));
}

TEST_F(AudienceNetworkLibraryTest, ABannerShowsOnlyWithAnAdAndReportsOneImpression) {
  Recorder r;
  AdView view(ads(), "p/banner", AdSize::BANNER_HEIGHT_50);
  view.AdViewWillLogImpression.Add([&r] { r.Add("impression"); });
  view.AdViewDidFailWithError.Add([&r](std::string e) { r.Add("failed: " + e); });
  EXPECT_FALSE(view.Show(0, 0, 320, 50)) << "no ad yet";
  // An entry under a placement id overrides the general network settings for that id. Clearing the
  // map below lets the same view load with the general settings.
  ads().settings().placements["p/banner"] = {false, "No fill", 0};
  view.LoadAd();
  ads().Settle();
  EXPECT_FALSE(view.Show(0, 0, 320, 50));
  ads().settings().placements.clear();
  view.LoadAd();
  ads().Settle();
  EXPECT_TRUE(view.Show(10, 20, 320, 50));
  EXPECT_TRUE(view.Show(30, 20, 320, 50));  // moved: no second impression
  ads().Settle();
  // The failure comes from the first load and the one impression from the first successful Show;
  // the second Show only changes x from 10 to 30.
  EXPECT_EQ(r.Take(), (std::vector<std::string>{"failed: No fill", "impression"}));
  auto banners = ads().banners();
  ASSERT_EQ(banners.size(), 1u);
  EXPECT_DOUBLE_EQ(banners[0].x, 30);
  EXPECT_TRUE(view.IsVisible());
}

TEST_F(AudienceNetworkLibraryTest, InlineDeliveryAnswersBeforeTheCallReturns) {
  ads().settings().delivery = Delivery::Inline;
  // Inline delivery ignores this delay; if it did not, the ad would not be loaded when LoadAd
  // returns.
  ads().settings().network.loadDelaySeconds = 30;  // no delay inline
  Recorder r;
  RewardedVideoAd ad(ads(), "p/r");
  Listen(ad, r);
  ad.LoadAd();
  EXPECT_TRUE(ad.IsLoaded());
  EXPECT_TRUE(ad.Show());
  // No Settle is called anywhere in this test, so all four callbacks ran inside LoadAd and Show,
  // in the same order as with the library's thread.
  EXPECT_EQ(r.Take(), (std::vector<std::string>{"loaded", "impression", "s2s ok", "closed"}));
}

TEST_F(AudienceNetworkLibraryTest, TheScreenIsMeasuredInPoints) {
  // At 480 dpi a point is 3 pixels: 1080 * 160 / 480 = 360 and 1920 * 160 / 480 = 640. The size
  // can be asked for before Initialize.
  w.device().SetScreen({1080, 1920, 480});
  EXPECT_DOUBLE_EQ(ads().ScreenWidth(), 360);
  EXPECT_DOUBLE_EQ(ads().ScreenHeight(), 640);
  EXPECT_FALSE(ads().IsInitialized());
  ads().Initialize();
  EXPECT_TRUE(ads().IsInitialized());
}

}  // namespace
}  // namespace adstest
