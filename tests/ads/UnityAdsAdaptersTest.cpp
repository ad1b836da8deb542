// The Unity Ads adapters played through a running mediation: the start with its consent metadata, the
// rewarded flag and lines through finish, skip and fail, the listener hearing every placement, the
// interstitial's readiness lines in a show walk, the banner's positions, and a hide before the load has
// completed.
#include <gtest/gtest.h>

#include <algorithm>

#include "AdsScene.h"
#include "adapters/unity_ads/UnityBanner.h"
#include "adapters/unity_ads/UnityInterstitial.h"
#include "adapters/unity_ads/UnityRewarded.h"

namespace adstest {
namespace {

namespace Ua = Korvane::Adpater::UnityAds;
using UnityEngine::Advertisements::BannerPosition;
using UnityEngine::Advertisements::ShowResult;
using UnityEngine::Advertisements::Viewer;
using IT = KorvaneAdsData::InterstitialAdType;
using RT = KorvaneAdsData::RewardedAdType;
using BT = KorvaneAdsData::BannerAdType;
using Size = NetworkType::BannerSize;
using Position = NetworkType::BannerPosition;

// Holds the default placement ids. A const object without an initialiser compiles only because its
// class supplies its own defaults. Tests that compare with it count on Config leaving those
// placements as they are.
const KorvaneAdsData::UnityAdsIDs kIds;

class UnityAdsTest : public AdsScene {
 protected:
  // Unity is chosen for all three kinds, so the mediation's shows go to the adapters under test.
  static AdSequence Config() { return NetworkConfig(IT::Unity, RT::Unity, BT::Unity); }
  // The numbers 1, 11 and 21 are Unity's places in the registry: the second of the interstitials,
  // the rewarded ads and the banners.
  Ua::UnityInterstitial& Interstitial() { return AdapterAt<Ua::UnityInterstitial>(1); }
  Ua::UnityRewarded& Rewarded() { return AdapterAt<Ua::UnityRewarded>(11); }
  Ua::UnityBanner& Banner() { return AdapterAt<Ua::UnityBanner>(21); }
  // Makes the probe on the first call and returns the same one afterwards, so its handlers are
  // added once and rewards are not counted twice. Call it after Start and before the first Frames,
  // or the first "loaded" may come before its handler is there.
  RewardProbe& Probe() {
    if (!probe_) {
      probe_ = w.CreateObject("Probe").AddComponent<RewardProbe>();
      mediation().OnRewardedAdCompleted.Add(probe_, &RewardProbe::Rewarded);
      mediation().OnRewardedAdLoaded.Add(probe_, &RewardProbe::Loaded);
    }
    return *probe_;
  }
  // Counts the requests for exactly this placement, so loads by the other adapters do not disturb
  // the figure.
  int Requests(const std::string& placement) {
    auto all = unity().requests();
    return int(std::count_if(all.begin(), all.end(), [&](auto& r) { return r.placementId == placement; }));
  }

 private:
  // Not owned: the component belongs to the object made in the World. Null until Probe is first
  // called.
  RewardProbe* probe_ = nullptr;
};

// ---- the start and its consent

struct ConsentCase {
  const char* name;
  // A pointer to a member function, so that each row can pick a different consent call on the same
  // mediation.
  void (KorvaneAdsMediation::*before)();  // consent operation before Initialize
  const char* handed;                     // "consent" handed over; null for no metadata at all
};

std::ostream& operator<<(std::ostream& os, const ConsentCase& c) { return os << c.name; }

class UnityConsentTest : public UnityAdsTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(UnityConsentTest, TheFirstAdapterStartsTheLibraryWithTheConsent) {
  const ConsentCase& c = GetParam();
  AdSequence config = Config();
  // Keeps Start from initialising the networks, which leaves room to give the consent first. The
  // metadata goes over with the library's start, so a consent given after that would come too
  // late.
  config.Init = NetworkType::InitializiationType::OnDemad;
  config.adIds.unityAdsIds.AppId = "1234567";
  Start(config);
  (mediation().*c.before)();
  mediation().Initialize();
  EXPECT_EQ(unity().initializeCount(), 1) << "three adapters, one start";
  EXPECT_EQ(unity().gameId(), "1234567");
  // Kept for the end of the test, where the count must be the same: 1 for Granted and Revoked, 0
  // for Default.
  auto handed = unity().metaDataHandedOver();
  if (!c.handed) {
    EXPECT_TRUE(handed.empty());
  } else {
    // One piece of metadata with one entry. The map is compared whole, so an extra key would fail
    // as well.
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].category(), "gdpr");
    EXPECT_EQ(handed[0].entries(), (std::map<std::string, std::string>{{"consent", c.handed}}));
  }
  // A later change reaches nothing: the library started already.
  mediation().GrantConsent();
  mediation().RevokeConsent();
  // Loading and showing a banner put the adapters to work after the consent has changed, which
  // gives them every chance to hand it over again.
  mediation().LoadAds();
  mediation().ShowBanner(0);
  Frames(2);
  EXPECT_EQ(unity().metaDataHandedOver().size(), handed.size());
  EXPECT_EQ(unity().initializeCount(), 1);
}

// Default hands over nothing at all, which is not the same as Revoked, where "false" is handed
// over.
INSTANTIATE_TEST_SUITE_P(Consents, UnityConsentTest,
                         ::testing::Values(ConsentCase{"Granted", &KorvaneAdsMediation::GrantConsent, "true"},
                                           ConsentCase{"Revoked", &KorvaneAdsMediation::RevokeConsent, "false"},
                                           ConsentCase{"Default", &KorvaneAdsMediation::DefaultConsent, nullptr}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(UnityAdsTest, PlacementsComeFromTheConfigurationAndTheListenerFromTheRewardedAdapter) {
  AdSequence config = Config();
  // Three different ids, so an adapter that read another one's placement would be caught.
  config.adIds.unityAdsIds.InterstitialPlacementID = "inter";
  config.adIds.unityAdsIds.RewardedPlacementID = "reward";
  config.adIds.unityAdsIds.BannerPlacementID = "strip";
  Start(config);
  EXPECT_EQ(Interstitial().placement(), "inter");
  EXPECT_EQ(Rewarded().placement(), "reward");
  EXPECT_EQ(Banner().placement(), "strip");
  // The interstitial started the library; the rewarded adapter still listens.
  EXPECT_EQ(unity().listenerCount(), 1);
  EXPECT_EQ(unity().initializeCount(), 1);
  Frames(1);
  // One request for each placement after the first frame, though one adapter started the library
  // for all of them.
  EXPECT_EQ(Requests("inter"), 1);
  EXPECT_EQ(Requests("reward"), 1);
  EXPECT_TRUE(Rewarded().isAdLoaded());
}

// ---- rewarded videos

struct ViewCase {
  const char* name;
  Viewer viewer;
  int rewards;
  bool readyAfter;  // the flag right after the view
  const char* line;
};

std::ostream& operator<<(std::ostream& os, const ViewCase& c) { return os << c.name; }

class UnityViewTest : public UnityAdsTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(UnityViewTest, TheFlagAndLinesThroughAView) {
  const ViewCase& c = GetParam();
  // Set before Start, so it is in force when the video is shown.
  unity().settings().viewer = c.viewer;
  Start(Config());
  Probe();
  Frames(1);
  ASSERT_TRUE(Rewarded().isAdLoaded());
  EXPECT_EQ(Probe().loaded, 1);
  EXPECT_EQ(log.Count("UnityAds Rewarded Ad Available"), 1);
  mediation().ShowRewardedAd(0);
  // Settle lets the library raise the view's notifications, and the single step then brings them
  // to the main thread. Running further frames here could also deliver the answer to the next
  // load, which sets the flag again and would hide the false expected in the Finished row.
  unity().Settle();
  w.Step(0.02);  // the view's notifications, and nothing after them yet
  EXPECT_EQ(Probe().rewards, c.rewards);
  // One entry for each reward, all of them true. Without a reward this compares with an empty
  // list.
  EXPECT_EQ(Probe().onMainThread, std::vector<bool>(size_t(c.rewards), true));
  EXPECT_EQ(Rewarded().isAdLoaded(), c.readyAfter);
  EXPECT_EQ(log.Count(c.line), 1) << c.line;
  EXPECT_FALSE(unity().shownAd());
}

// Only a finished video gives a reward and clears the flag; after a skip or a failure the flag
// stays as it was.
INSTANTIATE_TEST_SUITE_P(
    Viewers, UnityViewTest,
    ::testing::Values(ViewCase{"Finished", Viewer::Finish, 1, false, "UnityAds Rewarded Ad Completed"},
                      ViewCase{"Skipped", Viewer::Skip, 0, true, "UnityAds Rewarded Ad Skipped"},
                      ViewCase{"Failed", Viewer::Fail, 0, true, "UnityAds Rewarded Ad Failed to Complete"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(UnityAdsTest, AFinishedVideoLoadsTheNextBeforeTheRewardRuns) {
  Start(Config());
  // Starts at -1, so a handler that never ran cannot be mistaken for one that counted no requests.
  int requestsAtReward = -1;
  // Counts at the moment the reward runs: one request from the start and one from the new load
  // make 2. If the adapter gave the reward first, the handler would see 1.
  mediation().OnRewardedAdCompleted.Add(nullptr, [&] { requestsAtReward = Requests(kIds.RewardedPlacementID); });
  Probe();
  Frames(1);
  EXPECT_EQ(Requests(kIds.RewardedPlacementID), 1);
  mediation().ShowRewardedAd(0);
  Frames(1);
  EXPECT_EQ(requestsAtReward, 2) << "the new load was asked for first";
  EXPECT_EQ(Probe().rewards, 1);
  // One more frame brings the answer to the second load, and the flag is set again.
  Frames(1);
  EXPECT_TRUE(Rewarded().isAdLoaded()) << "ready again without LoadAds";
  mediation().ShowRewardedAd(0);
  Frames(2);
  EXPECT_EQ(Probe().rewards, 2) << "ads keep coming";
}

TEST_F(UnityAdsTest, AnotherPlacementsReadinessIsIgnored) {
  // Only the rewarded placement is left without an ad. The interstitial still fills, and its ready
  // notification goes to the same listener.
  unity().settings().placements[kIds.RewardedPlacementID] = {false, "No fill", 0};
  Start(Config());
  Probe();
  Frames(2);
  EXPECT_TRUE(unity().IsReady(kIds.InterstitialPlacementID)) << "the interstitial's ready notification came";
  EXPECT_FALSE(Rewarded().isAdLoaded());
  EXPECT_EQ(Probe().loaded, 0);
  EXPECT_EQ(log.Count("UnityAds Rewarded Ad Available"), 0);
  // Two frames have passed and the failure is still written once.
  EXPECT_EQ(log.Count("UnityAds Rewarded Ad Error: rewardedVideo: No fill"), 1);
}

TEST_F(UnityAdsTest, TheListenerHearsASkippedInterstitialToo) {
  unity().settings().viewer = Viewer::Skip;
  Start(Config());
  Probe();
  Frames(1);
  mediation().ShowInterstitialAd(0);
  Frames(2);
  EXPECT_EQ(log.Count("UnityAds Rewarded Ad Skipped"), 1);
  EXPECT_TRUE(Rewarded().isAdLoaded()) << "its own video is untouched";
  // A finished interstitial is another placement's: nothing.
  unity().settings().viewer = Viewer::Finish;
  // The first show used up the interstitial, so another has to be loaded before it can be shown
  // again.
  mediation().LoadAds();
  Frames(1);
  mediation().ShowInterstitialAd(0);
  Frames(2);
  // The finished placement is the interstitial's, so the rewarded adapter gives no reward, and its
  // own video stays ready.
  EXPECT_EQ(Probe().rewards, 0);
  EXPECT_EQ(log.Count("UnityAds Rewarded Ad Completed"), 0);
  EXPECT_TRUE(Rewarded().isAdLoaded());
}

// ---- interstitials

TEST_F(UnityAdsTest, EveryReadinessQuestionWritesALine) {
  AdSequence config = NetworkConfig(IT::Unity, RT::Unity, BT::Unity);
  // Unity comes before AdMob, so the walk has another network to go on to when Unity is not ready.
  config.sequence[0].interstitial = {{IT::Unity, IT::Admob}, IT::Admob};
  unity().settings().placements[kIds.InterstitialPlacementID] = {false, "No fill", 0};
  // The AdMob ad closes by itself and does not stay on the screen into the second half.
  ads().settings().viewer = GoogleMobileAds::Api::Viewer::Close;
  Start(config);
  Frames(1);
  // Drops the lines of the start and the load, so the counts below belong to this show alone.
  log.Clear();
  mediation().ShowInterstitialAd(0);
  Frames(1);
  EXPECT_EQ(log.Count("Unity Ads Interstitial not Loaded"), 1) << "asked once, then the walk moved on";
  EXPECT_EQ(log.Count("Unity Ads Interstitial Loaded"), 0);
  EXPECT_EQ(log.Count("Admob Interstitial Ad Shown"), 1);

  // Ready now: the walk asks once and ShowAd once more.
  unity().settings().placements.clear();
  mediation().LoadAds();
  Frames(1);
  log.Clear();
  mediation().ShowInterstitialAd(0);
  Frames(1);
  EXPECT_EQ(log.Count("Unity Ads Interstitial Loaded"), 2);
  EXPECT_EQ(log.Count("Unity Ads Interstitial not Loaded"), 0);
  // Unity was ready, so the walk ended there and AdMob was not asked to show.
  EXPECT_EQ(log.Count("Admob Interstitial Ad Shown"), 0);
  EXPECT_FALSE(unity().IsReady(kIds.InterstitialPlacementID)) << "shown: used up";
}

// ---- banners

struct PositionCase {
  Position position;
  Size size;
  BannerPosition expected;
};

class UnityBannerTest : public UnityAdsTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(UnityBannerTest, ShowsAtTheLibrarysPositionWhateverTheSize) {
  const PositionCase& c = GetParam();
  AdSequence config = Config();
  // Changed before Start, so that the mediation runs with the case's own banner settings.
  config.sequence[0].banner.bannerPosition = c.position;
  config.sequence[0].banner.BannerSize = c.size;
  Start(config);
  mediation().ShowBanner(0);
  // Leaves frames for the load to be answered and for the show that follows it.
  Frames(3);
  ASSERT_TRUE(unity().banner());
  EXPECT_EQ(unity().banner()->position, c.expected);
  EXPECT_EQ(unity().banner()->placementId, kIds.BannerPlacementID);
  EXPECT_EQ(log.Count("Unity Ads Banner load successful"), 1);
  EXPECT_EQ(log.Count("Showing Unity Ads Banner"), 1);
  // Gives nothing for either size used in the cases, so the size has no say in the banner.
  EXPECT_FALSE(Ua::UnityBanner::GetAdSize(c.size));
}

// The two sizes take turns, and Bottom_Left comes with both to show that the position stays the
// same. There is no name function, so GoogleTest numbers the cases from 0 to 6.
INSTANTIATE_TEST_SUITE_P(
    Positions, UnityBannerTest,
    ::testing::Values(PositionCase{Position::Top_Center, Size::Banner, BannerPosition::TOP_CENTER},
                      PositionCase{Position::Top_Right, Size::SmartBanner, BannerPosition::TOP_RIGHT},
                      PositionCase{Position::Top_Left, Size::Banner, BannerPosition::TOP_LEFT},
                      PositionCase{Position::Bottom_Center, Size::SmartBanner, BannerPosition::BOTTOM_CENTER},
                      PositionCase{Position::Bottom_Right, Size::Banner, BannerPosition::BOTTOM_RIGHT},
                      PositionCase{Position::Bottom_Left, Size::Banner, BannerPosition::BOTTOM_LEFT},
                      PositionCase{Position::Bottom_Left, Size::SmartBanner, BannerPosition::BOTTOM_LEFT}));

TEST_F(UnityAdsTest, HidingABannerWhoseLoadIsUnderWaySucceedsAndKeepsItHidden) {
  // Long enough that the load is still under way after the first frame; AnswerNow ends it without
  // a real wait.
  unity().settings().network.loadDelaySeconds = 600;
  Start(Config());
  mediation().ShowBanner(0);
  Frames(1);
  // The display options are made only once the load has completed, so a hide before that has to
  // cope with a null here.
  EXPECT_EQ(Banner().displayOptions(), nullptr) << "not loaded yet";
  mediation().HideBanner();  // no display options to touch
  // The order is the point: the answer arrives after the hide, so the adapter has to drop it and
  // not show the banner.
  unity().AnswerNow();
  Frames(2);
  EXPECT_FALSE(unity().banner()) << "the completed load does not bring it back";
  // The late answer does not even write the success line.
  EXPECT_EQ(log.Count("Unity Ads Banner load successful"), 0);

  // Shown, clicked and hidden: the handlers are off before the hide.
  unity().settings().network.loadDelaySeconds = 0;
  mediation().ShowBanner(0);
  Frames(2);
  ASSERT_TRUE(unity().banner());
  ASSERT_TRUE(unity().TapBanner());
  // Gives the click a frame to reach the adapter's handler, which must still be attached while the
  // banner is shown.
  Frames(1);
  EXPECT_EQ(log.Count("Unity Ads Banner Clicked"), 1);
  mediation().HideBanner();
  Frames(1);
  EXPECT_FALSE(unity().banner());
  EXPECT_EQ(log.Count("Hiding Unity Ads Banner"), 0) << "its handler was taken off first";
  // The options exist now because this banner did load. A count of 0 means no handler is left on
  // them, so nothing from the old banner can reach the adapter later.
  EXPECT_EQ(Banner().displayOptions()->hideCallback.count(), 0);
  EXPECT_EQ(Banner().loadOptions()->errorCallback.count(), 0);
}

TEST_F(UnityAdsTest, ABannerThatFailsToLoadWritesItsErrorWithoutASpace) {
  // Fails the banner placement only; the interstitial and the rewarded video load as usual.
  unity().settings().placements[kIds.BannerPlacementID] = {false, "No fill", 0};
  Start(Config());
  mediation().ShowBanner(0);
  Frames(2);
  EXPECT_FALSE(unity().banner());
  // The library's message follows the colon directly: "error:" and "No fill" become "error:No
  // fill". Adding a space in the adapter would break this match.
  EXPECT_EQ(log.Count("Unity Ads Banner Failed to load with error:No fill"), 1);
}

}  // namespace
}  // namespace adstest
