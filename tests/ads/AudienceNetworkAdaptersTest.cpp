// The Audience Network adapters played through a running mediation: where the banner goes for every
// position, size and screen, the rewarded flag and the reward paid on close whatever the server-side
// check says, the interstitial's lines, the same library objects loading ad after ad, one banner view
// at a time, late answers for a hidden banner, and the main thread for every handler.
#include <gtest/gtest.h>

#include <thread>

#include "AdsScene.h"
#include "adapters/audience_network/AudienceNetworkBanner.h"
#include "adapters/audience_network/AudienceNetworkInterstitial.h"
#include "adapters/audience_network/AudienceNetworkRewarded.h"
#include "device/Device.h"
#include "sdk/audience_network/AdUtility.h"
#include "sdk/audience_network/InterstitialAd.h"

namespace adstest {
namespace {

namespace An = Korvane::Adpater::AudienceNetwork;
using AudienceNetwork::AdFormat;
using AudienceNetwork::ServerSideCheck;
using AudienceNetwork::Viewer;
using IT = KorvaneAdsData::InterstitialAdType;
using RT = KorvaneAdsData::RewardedAdType;
using BT = KorvaneAdsData::BannerAdType;
using Size = NetworkType::BannerSize;
using Position = NetworkType::BannerPosition;

// Everything here needs a running mediation, so a test calls Start() before it asks for an adapter
// or the probe. Library settings and the screen can be changed earlier, since the library belongs
// to the World and not to the mediation.
class AudienceNetworkTest : public AdsScene {
 protected:
  // The configuration has one screen, so index 0 is the only valid argument for the show calls.
  // The fail-over of each kind is the same network too, so no other network is named to step in
  // after a failed load.
  static AdSequence Config() { return NetworkConfig(IT::AudienceNetwork, RT::AudienceNetwork, BT::AudienceNetwork); }
  // The adapters are found by number: 2, 12 and 22 for interstitial, rewarded and banner.
  // AdapterAt throws when the number holds no adapter of the type asked for, which ends the test
  // instead of dereferencing null.
  An::AudienceNetworkInterstitial& Interstitial() { return AdapterAt<An::AudienceNetworkInterstitial>(2); }
  An::AudienceNetworkRewarded& Rewarded() { return AdapterAt<An::AudienceNetworkRewarded>(12); }
  An::AudienceNetworkBanner& Banner() { return AdapterAt<An::AudienceNetworkBanner>(22); }
  // Created on the first call, which also subscribes it to the mediation. Notifications raised
  // before that call are not counted, so tests that check `loaded` call Probe() before stepping
  // the first frame.
  RewardProbe& Probe() {
    if (!probe_) {
      probe_ = w.CreateObject("Probe").AddComponent<RewardProbe>();
      mediation().OnRewardedAdCompleted.Add(probe_, &RewardProbe::Rewarded);
      mediation().OnRewardedAdLoaded.Add(probe_, &RewardProbe::Loaded);
    }
    return *probe_;
  }
  // Counts what the library received, whether or not it was filled. Each comparison adds 0 or 1.
  int Requests(AdFormat format) {
    int n = 0;
    for (auto& r : audience().requests()) n += r.format == format;
    return n;
  }

 private:
  RewardProbe* probe_ = nullptr;
};

// ---- the banner's place

struct PlaceCase {
  // Also becomes the test's suffix, so it has to be unique in the suite and hold only letters,
  // digits and underscores.
  const char* name;
  int screenPixels;  // the engine's screen width
  // Turns pixels into the library's points as pixels * 160 / dpi: 1080 pixels at 420 dpi are about
  // 411.43 points.
  float dpi;
  Size size;
  Position position;
  // The x handed to the library, before the library fits the view inside the screen. It may be
  // negative or too far right.
  double x;
  bool bottom;
  double width;  // 0: the library's screen width
};

// Lets GoogleTest print the case's name in a failure instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const PlaceCase& c) { return os << c.name; }

class BannerPlaceTest : public AudienceNetworkTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(BannerPlaceTest, GoesWhereThePositionRuleSays) {
  const PlaceCase& c = GetParam();
  // Set before the banner is requested, so that its place is worked out from this screen. The
  // height stays 1920 pixels in every case.
  w.device().SetScreen({c.screenPixels, 1920, c.dpi});
  AdSequence config = Config();
  config.sequence[0].banner.BannerSize = c.size;
  config.sequence[0].banner.bannerPosition = c.position;
  Start(config);
  mediation().ShowBanner(0);
  // The first frame delivers the load's answer, on which the banner is shown. The impression that
  // follows from showing it needs another Settle and Step before its line is in the log.
  Frames(2);
  auto banners = audience().banners();
  ASSERT_EQ(banners.size(), 1u);
  const auto& b = banners[0];
  double screenWidth = AudienceNetwork::AdUtility::Width(w);
  double screenHeight = AudienceNetwork::AdUtility::Height(w);
  EXPECT_DOUBLE_EQ(b.x, c.x);
  // A bottom banner starts its own height, 50, above the lower edge: 1920 * 160 / 420 is about
  // 731.43, so y is about 681.43.
  EXPECT_DOUBLE_EQ(b.y, c.bottom ? screenHeight - 50 : 0);
  EXPECT_DOUBLE_EQ(b.width, c.width ? c.width : screenWidth);
  EXPECT_DOUBLE_EQ(b.height, 50);
  EXPECT_EQ(b.placementId, KorvaneAdsData::AudienceNetworkIDs{}.Banner);
  // Our library keeps the x it was given and draws the view inside the screen, whole where it fits.
  const double drawnWidth = std::min(screenWidth, b.width);
  EXPECT_DOUBLE_EQ(b.drawnWidth, drawnWidth);
  // The requested x is clamped to the room left beside the view. TopRight1080 has 411.43 - 320 =
  // 91.43 points of room, so 220 is drawn at 91.43; TopCenter720 has a screen of 360 points, and
  // its -120 is drawn at 0.
  EXPECT_DOUBLE_EQ(b.drawnX, std::clamp(c.x, 0.0, screenWidth - drawnWidth));
  EXPECT_GE(b.drawnX, 0);
  // The tolerance absorbs floating-point rounding when a clamped x and the width are added up
  // again to the screen width.
  EXPECT_LE(b.drawnX + b.drawnWidth, screenWidth + 1e-9);
  EXPECT_EQ(log.Count("Audience Network Banner Loaded"), 1);
  EXPECT_EQ(log.Count("Audience Network Banner Impression Logged"), 1);
}

// The expected x starts from half the pixel width. Right is that less 320: 540 - 320 = 220. Center
// takes off a further 160: 540 - 320 - 160 = 60. Left is 0, and a smart banner wider than 320
// starts at 0 for every position listed. In SmartExactly320 the screen is 840 * 160 / 420 = 320
// points, so the standard rule applies: 420 - 480 = -60.
INSTANTIATE_TEST_SUITE_P(
    Places, BannerPlaceTest,
    ::testing::Values(PlaceCase{"TopCenter1080", 1080, 420, Size::Banner, Position::Top_Center, 60, false, 320},
                      PlaceCase{"TopRight1080", 1080, 420, Size::Banner, Position::Top_Right, 220, false, 320},
                      PlaceCase{"TopLeft1080", 1080, 420, Size::Banner, Position::Top_Left, 0, false, 320},
                      PlaceCase{"BottomCenter1080", 1080, 420, Size::Banner, Position::Bottom_Center, 60, true, 320},
                      PlaceCase{"BottomRight1080", 1080, 420, Size::Banner, Position::Bottom_Right, 220, true, 320},
                      PlaceCase{"BottomLeft1080", 1080, 420, Size::Banner, Position::Bottom_Left, 0, true, 320},
                      // Half of an odd width rounds toward zero before the subtraction.
                      PlaceCase{"TopCenter1081", 1081, 420, Size::Banner, Position::Top_Center, 60, false, 320},
                      // Off the screen on the left: handed over as it is.
                      PlaceCase{"TopCenter720", 720, 320, Size::Banner, Position::Top_Center, -120, false, 320},
                      PlaceCase{"SmartTopCenter", 1080, 420, Size::SmartBanner, Position::Top_Center, 0, false, 0},
                      PlaceCase{"SmartBottomRight", 1080, 420, Size::SmartBanner, Position::Bottom_Right, 0, true, 0},
                      PlaceCase{"SmartTopLeft", 1080, 420, Size::SmartBanner, Position::Top_Left, 0, false, 0},
                      // A library screen exactly 320 wide: the smart banner is placed as a standard one.
                      PlaceCase{"SmartExactly320", 840, 420, Size::SmartBanner, Position::Top_Center, -60, false, 320}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(AudienceNetworkTest, SizesAndPositionsMapToTheLibrarysValues) {
  Start(Config());
  An::AudienceNetworkBanner& banner = Banner();
  EXPECT_DOUBLE_EQ(banner.GetAdSize(Size::Banner), 320);
  EXPECT_DOUBLE_EQ(banner.GetAdSize(Size::SmartBanner), AudienceNetwork::AdUtility::Width(w));
  // A number that matches no known size must give width 0 rather than fail, and below an unknown
  // position gives CUSTOM with zero width and x.
  EXPECT_DOUBLE_EQ(banner.GetAdSize(static_cast<Size>(7)), 0);
  An::AudienceNetworkBanner::AdValue other = banner.GetAdPosition(static_cast<Position>(9));
  EXPECT_EQ(other.pos, AudienceNetwork::AdPosition::CUSTOM);
  EXPECT_DOUBLE_EQ(other.width, 0);
  EXPECT_DOUBLE_EQ(other.xposition, 0);
}

TEST_F(AudienceNetworkTest, ABannerViewNotDisposedGoesBeforeTheNext) {
  Start(Config());
  mediation().ShowBanner(0);
  Frames(2);
  ASSERT_EQ(audience().banners().size(), 1u);
  mediation().ShowBanner(0);  // no HideBanner in between
  // Checked before any frame is stepped: the old view is gone by the time ShowBanner returns, not
  // when the new ad arrives. Were it kept until then, two views could overlap.
  EXPECT_TRUE(audience().banners().empty()) << "the first view went with the new request";
  Frames(2);
  EXPECT_EQ(audience().banners().size(), 1u) << "one banner on the screen";
  // Two lines show that the second request was really answered, so the one banner left is the new
  // one.
  EXPECT_EQ(log.Count("Audience Network Banner Loaded"), 2);
  mediation().HideBanner();
  EXPECT_EQ(Banner().view(), nullptr);
  EXPECT_TRUE(audience().banners().empty());
}

// A phone turned, or a window resized or made full screen: the banner goes where its rule puts it on
// the new screen, not where it went when it loaded.
TEST_F(AudienceNetworkTest, ABannerIsPlacedAgainWhenTheScreenChanges) {
  // The portrait screen is set first so that the move below has a known start: x = 540 - 480 = 60
  // and y about 681.43.
  w.device().SetScreen({1080, 1920, 420});
  AdSequence config = Config();
  config.sequence[0].banner.bannerPosition = Position::Bottom_Center;
  Start(config);
  mediation().ShowBanner(0);
  Frames(2);
  ASSERT_EQ(audience().banners().size(), 1u);
  EXPECT_DOUBLE_EQ(audience().banners()[0].x, 60);
  EXPECT_DOUBLE_EQ(audience().banners()[0].y, 1920 * 160.0 / 420 - 50);

  w.device().SetScreen({2340, 1080, 420});
  // One frame is enough for the banner to follow the screen, and no new request is made by the
  // test.
  Frames(1);
  const auto moved = audience().banners();  // a copy of the library's list
  ASSERT_EQ(moved.size(), 1u) << "the same view, moved";
  const auto& b = moved[0];
  const double width = AudienceNetwork::AdUtility::Width(w), height = AudienceNetwork::AdUtility::Height(w);
  // 1170 - 320 - 160 = 690. The new screen is about 891.43 points wide, which leaves 571.43 beside
  // the banner, so the library draws it left of the x it was given; the check on drawnX below
  // covers that.
  EXPECT_DOUBLE_EQ(b.x, 2340 / 2 - 320 - 160.0) << "the adapter's arithmetic on the new width";
  EXPECT_DOUBLE_EQ(b.y, height - 50) << "still on the bottom edge";
  EXPECT_LE(b.drawnX + b.drawnWidth, width + 1e-9) << "inside the new screen";

  // Hidden, it stays hidden whatever the screen does.
  mediation().HideBanner();
  // A frame passes between the hide and the screen change, so the change meets an adapter that has
  // already settled into having no view.
  Frames(1);
  w.device().SetScreen({1080, 1920, 420});
  Frames(1);
  EXPECT_TRUE(audience().banners().empty());
}

TEST_F(AudienceNetworkTest, ABannerHiddenBeforeItsAnswerNeverShows) {
  // Settle waits only for answers that are due, so a delay of 600 seconds keeps this one pending
  // through Frames until AnswerNow forces it. It has to be set before the request is made.
  audience().settings().network.loadDelaySeconds = 600;
  Start(Config());
  mediation().ShowBanner(0);
  Frames(1);
  mediation().HideBanner();
  // The answer is forced after the hide, which is the order under test: it must neither bring the
  // view back nor write the loaded line.
  audience().AnswerNow();
  Frames(2);
  EXPECT_TRUE(audience().banners().empty());
  EXPECT_EQ(log.Count("Audience Network Banner Loaded"), 0);
  // A fresh request after the hide shows again.
  mediation().ShowBanner(0);
  // The long delay still holds for the second request, so it has to be forced as well.
  audience().AnswerNow();
  Frames(2);
  EXPECT_EQ(audience().banners().size(), 1u);
}

TEST_F(AudienceNetworkTest, BannerFailureAndClickLines) {
  // Every request fails with this text and no delay until `fill` is set again. The text must come
  // through unchanged at the end of the adapter's log line.
  audience().settings().network = {false, "No fill", 0};
  Start(Config());
  mediation().ShowBanner(0);
  Frames(2);
  EXPECT_TRUE(audience().banners().empty());
  EXPECT_EQ(log.Count("Audience Network Banner failed to Load with error: No fill"), 1);
  // Only requests made from now on are filled. The test asks again itself, as the failed banner
  // request does not come back by itself.
  audience().settings().network.fill = true;
  mediation().ShowBanner(0);
  Frames(2);
  ASSERT_TRUE(audience().TapBanner());
  Frames(2);
  EXPECT_EQ(log.Count("Audience Network Banner Clicked"), 1);
}

// ---- rewarded videos

struct RewardCase {
  const char* name;
  Viewer viewer;
  ServerSideCheck check;
  // Rewards expected after one show: 1 whenever the video closes, 0 when it could not be shown.
  int rewards;
  const char* line;    // a line the walk writes; null for none
  const char* absent;  // a line it must not write; null for none
};

std::ostream& operator<<(std::ostream& os, const RewardCase& c) { return os << c.name; }

class RewardTest : public AudienceNetworkTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardTest, TheRewardIsPaidWhenTheVideoCloses) {
  const RewardCase& c = GetParam();
  audience().settings().viewer = c.viewer;
  audience().settings().serverSideCheck = c.check;
  Start(Config());
  // Subscribed before the first frame, which delivers the load's answer; a later call would leave
  // `loaded` at 0.
  Probe();
  Frames(1);
  ASSERT_TRUE(Rewarded().isAdLoaded());
  EXPECT_EQ(Probe().loaded, 1);
  EXPECT_EQ(log.Count("Audience Network Rewarded Video Loaded"), 1);
  mediation().ShowRewardedAd(0);
  Frames(2);
  EXPECT_EQ(Probe().rewards, c.rewards);
  // Compares count and thread together: one `true` for each expected reward, and an empty list
  // when none is due.
  EXPECT_EQ(Probe().onMainThread, std::vector<bool>(size_t(c.rewards), true));
  EXPECT_FALSE(Rewarded().isAdLoaded()) << "closed, or gone unseen";
  if (c.line) {
    EXPECT_EQ(log.Count(c.line), 1) << c.line;
  }
  if (c.absent) {
    EXPECT_EQ(log.Count(c.absent), 0) << c.absent;
  }
  EXPECT_FALSE(audience().shownAd());
}

// The two watched cases differ only in the check's result and log line, not in the reward.
// ClosedAtOnce pays as well, without any success line, so the payment hangs on the close alone.
INSTANTIATE_TEST_SUITE_P(Viewers, RewardTest,
                         ::testing::Values(RewardCase{"WatchedAndChecked", Viewer::WatchToEnd, ServerSideCheck::Succeed,
                                                      1, "Audience Network Rewarded Video Succeed S2S",
                                                      "Audience Network Rewarded Video ad failed to finish S2S"},
                                           RewardCase{"WatchedButTheCheckFailed", Viewer::WatchToEnd,
                                                      ServerSideCheck::Fail, 1,
                                                      "Audience Network Rewarded Video ad failed to finish S2S",
                                                      "Audience Network Rewarded Video Succeed S2S"},
                                           RewardCase{"ClosedAtOnce", Viewer::Close, ServerSideCheck::Succeed, 1,
                                                      "Audience Network Rewarded Video Closed",
                                                      "Audience Network Rewarded Video Succeed S2S"},
                                           RewardCase{"CouldNotBeShown", Viewer::FailToShow, ServerSideCheck::Succeed,
                                                      0, nullptr, "Audience Network Rewarded Video Closed"}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(AudienceNetworkTest, TheServerSideCheckAloneRaisesNothing) {
  // With Stay the ad remains on the screen until CloseTestAd, which lets the test look at the
  // state between showing and closing.
  audience().settings().viewer = Viewer::Stay;
  Start(Config());
  Probe();
  Frames(1);
  mediation().ShowRewardedAd(0);
  Frames(1);
  EXPECT_EQ(log.Count("Audience Network Rewarded Video log impression"), 1);
  EXPECT_TRUE(Rewarded().isAdLoaded()) << "still on the screen";
  // The library itself raises the check's success on its own thread, before the close.
  std::thread::id libraryThread;
  // Added beside the adapter's own handler. It writes a local variable from the library's thread,
  // so the test reads that variable only after Settle has returned.
  Rewarded().rewarded()->RewardedVideoAdDidSucceed.Add([&] { libraryThread = std::this_thread::get_id(); });
  ASSERT_TRUE(audience().TapTestAd());
  audience().CloseTestAd(true);
  // Settle without Step: the library has raised its events, but the main thread has not yet run
  // the handlers that pay the reward.
  audience().Settle();
  // A default-constructed id would mean that the handler did not run at all, and the comparison
  // with this thread would then pass for no reason.
  EXPECT_NE(libraryThread, std::thread::id());
  EXPECT_NE(libraryThread, std::this_thread::get_id());
  EXPECT_EQ(Probe().rewards, 0) << "nothing reaches the game off the main thread";
  Frames(1);
  EXPECT_EQ(Probe().rewards, 1);
  EXPECT_EQ(Lines(engine::LogLevel::Info).back(), "Audience Network Rewarded Video Closed");
  EXPECT_EQ(log.Count("Audience Network Rewarded Video ad clicked"), 1);
}

TEST_F(AudienceNetworkTest, AFailedLoadLeavesTheFlagAndRetriesNothing) {
  audience().settings().network = {false, "No fill", 0};
  Start(Config());
  Probe();
  Frames(2);
  EXPECT_FALSE(Rewarded().isAdLoaded());
  EXPECT_FALSE(Interstitial().isAdLoaded());
  EXPECT_EQ(log.Count("Audience Network Rewarded Video fail to load with error: No fill"), 1);
  EXPECT_EQ(log.Count("Interstitial ad failed to load with error:No fill"), 1);
  EXPECT_EQ(Requests(AdFormat::RewardedVideo), 1) << "no retry";
  // Showing without a loaded ad must do nothing: no ad on the screen, no reward and no exception.
  mediation().ShowRewardedAd(0);
  Frames(1);
  EXPECT_FALSE(audience().shownAd());
  EXPECT_EQ(Probe().loaded, 0);
}

// ---- the same objects, ad after ad

TEST_F(AudienceNetworkTest, TheSameObjectsKeepLoadingAfterAShow) {
  Start(Config());
  Probe();
  Frames(1);
  // The raw pointers are kept only to compare identity after the rounds.
  AudienceNetwork::InterstitialAd* interstitial = Interstitial().interstitial();
  AudienceNetwork::RewardedVideoAd* rewarded = Rewarded().rewarded();
  for (int round = 1; round <= 3; ++round) {
    ASSERT_TRUE(Interstitial().isAdLoaded()) << round;
    ASSERT_TRUE(Rewarded().isAdLoaded()) << round;
    mediation().ShowInterstitialAd(0);
    Frames(2);
    mediation().ShowRewardedAd(0);
    Frames(2);
    EXPECT_EQ(log.Count("Interstitial ad did close."), round);
    EXPECT_EQ(Probe().rewards, round);
    // Loading is asked for again after each show, since the adapters do not refill themselves. The
    // load at the start serves round 1 and each LoadAds the next round, so three rounds make 1 + 3
    // = 4 requests of each format, the last left unshown.
    mediation().LoadAds();
    Frames(1);
  }
  EXPECT_EQ(Interstitial().interstitial(), interstitial) << "made once, at Initialize";
  EXPECT_EQ(Rewarded().rewarded(), rewarded);
  EXPECT_EQ(Requests(AdFormat::Interstitial), 4);
  EXPECT_EQ(Requests(AdFormat::RewardedVideo), 4);
}

TEST_F(AudienceNetworkTest, InterstitialLinesInOrderAndItsFlag) {
  audience().settings().viewer = Viewer::Stay;
  Start(Config());
  // The flag changes only once a frame has brought the answer to the main thread, so it is false
  // right after Start.
  EXPECT_FALSE(Interstitial().isAdLoaded()) << "not before the answer";
  Frames(1);
  EXPECT_TRUE(Interstitial().isAdLoaded());
  mediation().ShowInterstitialAd(0);
  Frames(1);
  ASSERT_TRUE(audience().shownAd());
  EXPECT_EQ(audience().shownAd()->format, AdFormat::Interstitial);
  EXPECT_TRUE(Interstitial().isAdLoaded()) << "cleared only when it closes";
  ASSERT_TRUE(audience().TapTestAd());
  audience().CloseTestAd(false);
  Frames(1);
  EXPECT_FALSE(Interstitial().isAdLoaded());
  std::vector<std::string> lines;
  // Other Info lines, such as those of the rewarded video, are filtered out by prefix, so the
  // exact comparison covers only the interstitial's lines and their order.
  for (auto& l : Lines(engine::LogLevel::Info))
    if (l.starts_with("Interstitial ad")) lines.push_back(l);
  EXPECT_EQ(lines, (std::vector<std::string>{"Interstitial ad loaded.", "Interstitial ad logged impression.",
                                             "Interstitial ad clicked.", "Interstitial ad did close."}));
}

TEST_F(AudienceNetworkTest, AdsBelongToTheMediationsObjectAndTheLibraryStartsOnce) {
  AdSequence config = Config();
  config.consent = NetworkType::Consent::Revoked;
  // With this setting the test calls Initialize itself, after consent has been revoked, and can
  // count the library's starts.
  config.Init = NetworkType::InitializiationType::OnDemad;
  Start(config);
  mediation().RevokeConsent();
  mediation().Initialize();
  EXPECT_EQ(audience().initializeCount(), 1) << "three adapters, one start";
  EXPECT_EQ(Interstitial().interstitial()->registered(), &mediation().gameObject());
  EXPECT_EQ(Rewarded().rewarded()->registered(), &mediation().gameObject());
  mediation().ShowBanner(0);
  // The view exists as soon as ShowBanner returns; no frame and no answer is needed to look at its
  // registration and size.
  ASSERT_NE(Banner().view(), nullptr);
  EXPECT_EQ(Banner().view()->registered(), &mediation().gameObject());
  EXPECT_EQ(Banner().view()->size(), AudienceNetwork::AdSize::BANNER_HEIGHT_50);
}

}  // namespace
}  // namespace adstest
