// The mediation runtime in a running World: its start and the order of its lines, the guard of every
// call, the scene-id range at both ends, the readiness walks with their fail-over, the banner and native
// choices, the icon ad, its notifications and their subscribers, and its life across scene loads.
#include <gtest/gtest.h>

#include <functional>

#include "AdsScene.h"
#include "device/Device.h"
#include "FakeAdapters.h"
#include "adapters/admob/AdmobInterstitial.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/RawImage.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace adstest {
namespace {

using IT = KorvaneAdsData::InterstitialAdType;
using RT = KorvaneAdsData::RewardedAdType;
using BT = KorvaneAdsData::BannerAdType;
using Korvane::Base::RewardedBase;
namespace Admob = Korvane::Adpater::Admob;

// Adds the calls shared by the mediation tests. The helpers are public because the range cases
// below call ShowNative from lambdas outside the class.
class MediationTest : public AdsScene {
 public:
  // The probe lives in the scene loaded at the time, so tests create it after Start. One made
  // earlier needs DontDestroyOnLoad to outlive the launch scene's load.
  RewardProbe& Probe(const std::string& name = "Probe") {
    return *w.CreateObject(name).AddComponent<RewardProbe>();
  }
  /// Pays a reward through the AdMob rewarded adapter, as a watched video does.
  void WatchRewardedVideo() {
    // The frame after each call matters: the first lets the load's answer arrive so that the show
    // finds a ready video, the second lets the video finish and pay its reward.
    mediation().LoadAds();
    Frames(1);
    mediation().ShowRewardedAd(0);
    Frames(1);
  }
  void ShowNative(int id) {
    // The container and its parts are looked up afresh on each call, so the helper also works
    // after a scene load, provided the new scene has these paths.
    mediation().ShowNativeAd(id, &At("Canvas/Native"), &Get<engine::RawImage>("Canvas/Native/Icon"),
                             &Get<engine::RawImage>("Canvas/Native/AdChoices"), &Get<engine::Text>("Canvas/Native/Headline"),
                             &Get<engine::Text>("Canvas/Native/CallToAction"));
  }
};

// ---------------------------------------------------------------- start

TEST_F(MediationTest, StartWritesItsInfoLinesInOrder) {
  // The fakes have to be in place before Start, since the adapters are created there, and they
  // must live until the test ends.
  ScopedFakeNetworks fakes;
  AdSequence config = AdmobConfig(2);
  // The inner braces are the sequence, the value after them the fail-over. Here all three networks
  // are named, with the fail-over met last.
  config.sequence[0].interstitial = {{IT::Unity, IT::Admob}, IT::AudienceNetwork};
  config.sequence[1].rewarded = {{RT::Unity}, RT::Admob};  // Unity is new here, AdMob is not
  Start(config);
  // Adapters start in the order the screens first name them: the entry's interstitials with their
  // fail-over, then its rewarded videos and so on, then the next entry. Unity's rewarded line
  // comes late because only the second screen names it, and a network met again adds no line.
  EXPECT_EQ(Lines(engine::LogLevel::Info),
            (std::vector<std::string>{"Consent Default", "InitializeAdNetworks Initialized", "Unity Interstitial Initialized",
                                      "Admob Interstitial Initialized", "AudienceNetwork Interstitial Initialized",
                                      "Admob Rewarded Initialized", "Admob Banner Initialized", "Admob Banner Initialized",
                                      "Unity Rewarded Initialized", "InitializeAds Initialized", "Korvane Initialized"}));
  // The lists keep the order of first meeting without duplicates: Unity 1, AdMob 0 and the
  // fail-over 2 for interstitials; AdMob 10 from the first screen and Unity 11 from the second for
  // rewarded videos.
  EXPECT_EQ(mediation().InitializedInterstitialAds(), (std::vector<int32_t>{1, 0, 2}));
  EXPECT_EQ(mediation().InitializedRewardedAds(), (std::vector<int32_t>{10, 11}));
  EXPECT_EQ(mediation().InitializedNativeAds(), std::vector<int32_t>{30});
  auto* unity = Adapter<FakeInterstitial>(1);
  ASSERT_NE(unity, nullptr);
  EXPECT_EQ(unity->calls.initialized, 1) << "once, however many screens name it";
  EXPECT_EQ(unity->calls.loads, 1) << "the launch scene's load preloads";
}

TEST_F(MediationTest, QuietAtLogLevelNone) {
  AdSequence config = AdmobConfig(1);
  // This level silences the info lines. Errors are still written at it, as the guard cases below
  // show, so the error count of zero here has meaning.
  config.logType = NetworkType::LogLevel::None;
  Start(config);
  Frames(2);
  EXPECT_TRUE(mediation().IsInitialized());
  EXPECT_TRUE(Lines(engine::LogLevel::Info).empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(MediationTest, ASecondInitializeChangesNothing) {
  ScopedFakeNetworks fakes;
  AdSequence config = AdmobConfig(1);
  config.sequence[0].interstitial.sequence = {IT::Unity};
  Start(config);  // Auto: started at the wake
  int starts = ads().initializeCount();
  auto lists = mediation().InitializedInterstitialAds();
  // Clearing drops the lines of the real start, so the emptiness checked below speaks for the two
  // extra calls alone.
  log.Clear();
  mediation().Initialize();
  mediation().Initialize();
  EXPECT_EQ(ads().initializeCount(), starts);
  EXPECT_EQ(mediation().InitializedInterstitialAds(), lists);
  EXPECT_TRUE(Lines(engine::LogLevel::Info).empty());
  auto* unity = Adapter<FakeInterstitial>(1);
  // Measured after the extra calls and before the next load, so the difference belongs to that
  // load. Had each Initialize subscribed to scene loads again, it would rise by more than one.
  int loads = unity->calls.loads;
  Load("Plain");
  EXPECT_EQ(unity->calls.loads, loads + 1) << "scene loads are heard once";
  EXPECT_EQ(unity->calls.initialized, 1);
}

TEST_F(MediationTest, OnDemandWaitsForInitialize) {
  AdSequence config = AdmobConfig(1);
  config.Init = NetworkType::InitializiationType::OnDemad;
  Start(config);
  Frames(1);
  EXPECT_FALSE(mediation().IsInitialized());
  EXPECT_TRUE(ads().requests().empty()) << "no preload before the start";
  mediation().Initialize();
  EXPECT_TRUE(mediation().IsInitialized());
  // After one on-demand start and one scene load, a single request per format is expected: the two
  // together must not ask twice.
  Load("Plain");
  EXPECT_EQ(RequestCount(GoogleMobileAds::Api::AdFormat::Interstitial), 1);
  EXPECT_EQ(RequestCount(GoogleMobileAds::Api::AdFormat::Rewarded), 1);
}

// ---------------------------------------------------------------- guards

struct GuardCase {
  // One call made in a given state, with what it may write. With initialize set, the start runs
  // before the log is cleared, so its lines count for nothing; a case that tests Initialize itself
  // makes it the call instead.
  const char* name;
  bool hideAds;
  bool initialize;
  NetworkType::LogLevel level;
  std::function<void(KorvaneAdsMediation&)> call;
  int errors;
  const char* line;  // the one error or info line expected; null for silence
};

// Gives GoogleTest a readable name to print, as the struct holds a function it cannot show.
std::ostream& operator<<(std::ostream& os, const GuardCase& c) { return os << c.name; }

class GuardTest : public MediationTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(GuardTest, LinesAtBothLevels) {
  const GuardCase& c = GetParam();
  AdSequence config = AdmobConfig(1);
  // On demand, so that each case decides whether the mediation has been started when its call is
  // made.
  config.Init = NetworkType::InitializiationType::OnDemad;
  config.hideAds = c.hideAds;
  config.logType = c.level;
  Start(config);
  if (c.initialize) mediation().Initialize();
  log.Clear();
  c.call(mediation());
  // The frame gives any delayed line or request time to appear before silence is checked.
  Frames(1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), c.errors);
  if (c.line) {
    EXPECT_EQ(log.Count(c.line), 1);
  } else {
    // Silence means an empty log at all levels, which is stricter than the error count above.
    EXPECT_TRUE(log.entries().empty());
  }
  if (c.hideAds) {
    // With ads hidden, neither a start nor a show call may reach the network, so nothing at all
    // may have been asked for, even before the log was cleared.
    EXPECT_TRUE(ads().requests().empty());
  }
}

// These texts repeat the mediation's own wording, so a change there has to be made here too. The
// range test uses the second one as well.
const char* kNotInitialized = "Korvane is not Initialize. Call Initialize Method first";
const char* kOutOfRange = "Scene Id is out of range";
using LL = NetworkType::LogLevel;

// Calls before the start are errors at both log levels, but hiding ads turns the same call into
// silence. The hide calls are quiet even before the start. With one screen configured, id 1 is
// already out of range.
INSTANTIATE_TEST_SUITE_P(
    Calls, GuardTest,
    ::testing::Values(
        GuardCase{"LoadAdsBeforeStartNone", false, false, LL::None, [](auto& m) { m.LoadAds(); }, 1, kNotInitialized},
        GuardCase{"LoadAdsBeforeStartFull", false, false, LL::Full, [](auto& m) { m.LoadAds(); }, 1, kNotInitialized},
        GuardCase{"ShowBeforeStartNone", false, false, LL::None, [](auto& m) { m.ShowRewardedAd(0); }, 1, kNotInitialized},
        GuardCase{"LoadAdsHiddenNone", true, false, LL::None, [](auto& m) { m.LoadAds(); }, 0, nullptr},
        GuardCase{"LoadAdsHiddenFull", true, false, LL::Full, [](auto& m) { m.LoadAds(); }, 0, nullptr},
        GuardCase{"ShowBannerHidden", true, true, LL::Full, [](auto& m) { m.ShowBanner(0); }, 0, nullptr},
        GuardCase{"HideCallsBeforeStart", false, false, LL::Full,
                  [](auto& m) {
                    m.HideBanner();
                    m.HideNativeAd();
                  },
                  0, nullptr},
        GuardCase{"OutOfRangeNone", false, true, LL::None, [](auto& m) { m.ShowInterstitialAd(1); }, 1, kOutOfRange},
        GuardCase{"OutOfRangeFull", false, true, LL::Full, [](auto& m) { m.ShowInterstitialAd(1); }, 1, kOutOfRange},
        GuardCase{"InitializeHiddenFull", true, false, LL::Full, [](auto& m) { m.Initialize(); }, 0,
                  "Hide Ads are true. So, not initialization Korvane."},
        GuardCase{"InitializeHiddenNone", true, false, LL::None, [](auto& m) { m.Initialize(); }, 0, nullptr}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// ---------------------------------------------------------------- scene ids

struct RangeCase {
  // One scene id and whether a three-screen configuration takes it.
  const char* name;
  int id;
  bool accepted;
};

using ShowCall = std::function<void(MediationTest&, int)>;

// Each case pairs an id with one of the show calls, so all five calls are held to the same range
// check.
class RangeTest : public MediationTest, public ::testing::WithParamInterface<std::tuple<RangeCase, std::pair<const char*, ShowCall>>> {};

TEST_P(RangeTest, BothEndsOfTheSequence) {
  auto [c, op] = GetParam();
  Start(AdmobConfig(3));
  Frames(1);
  // Id 1 is the middle of the three, so both accepted ends, 0 and 2, visibly change it, and a
  // refused call can be seen to leave it alone.
  mediation().ShowBanner(1);  // a known id to start from
  log.Clear();
  op.second(*this, c.id);
  EXPECT_EQ(mediation().SceneId(), c.accepted ? c.id : 1);
  EXPECT_EQ(log.Count(kOutOfRange), c.accepted ? 0 : 1);
  // Together with the line count above, this rules out a second error from a refused call and any
  // error from an accepted one.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), c.accepted ? 0 : 1);
}

// Valid ids run from 0 to 2. Id 3 equals the number of screens and is the first one past the end.
// Five ids by five calls give 25 tests.
INSTANTIATE_TEST_SUITE_P(
    Ids, RangeTest,
    ::testing::Combine(
        ::testing::Values(RangeCase{"Negative", -1, false}, RangeCase{"First", 0, true}, RangeCase{"Last", 2, true},
                          RangeCase{"Count", 3, false}, RangeCase{"FarOut", 1000, false}),
        ::testing::Values(std::pair<const char*, ShowCall>{"Interstitial", [](MediationTest& test, int id) { test.mediation().ShowInterstitialAd(id); }},
                          std::pair<const char*, ShowCall>{"Rewarded", [](MediationTest& test, int id) { test.mediation().ShowRewardedAd(id); }},
                          std::pair<const char*, ShowCall>{"Banner", [](MediationTest& test, int id) { test.mediation().ShowBanner(id); }},
                          std::pair<const char*, ShowCall>{"Icon", [](MediationTest& test, int id) { test.mediation().ShowIconAd(&test.At("Canvas/Icon"), id); }},
                          std::pair<const char*, ShowCall>{"Native", [](MediationTest& test, int id) { test.ShowNative(id); }})),
    [](const auto& caseInfo) {
      // Joins both parts into a unique name, such as "NegativeInterstitial".
      return std::string(std::get<0>(caseInfo.param).name) + std::get<1>(caseInfo.param).first;
    });

// ---------------------------------------------------------------- readiness walks

struct WalkCase {
  // One order of networks, which of them have an ad ready, and the outcome. The numbers are the
  // interstitial ones; the rewarded walk adds 10 to them, and both walks must give the same shows
  // and questions.
  const char* name;
  std::vector<int> sequence;  // Unity 1 / 11, Audience Network 2 / 12, house 3
  int failOver;
  std::vector<int> ready;
  int shown;                  // the network shown; 0 for none
  std::vector<int> asked;     // readiness questions per network: Unity, Audience Network
  int errors = 0;
};

std::ostream& operator<<(std::ostream& os, const WalkCase& c) { return os << c.name; }

// Runs one show call and checks who was asked and who was shown. The counts are totals, not
// differences, so the fakes must not have been asked before; the interstitial and rewarded walks
// each bring their own pair. The base only labels the messages.
template <class Fake>
void CheckWalk(MediationTest& t, KorvaneAdsMediation& m, const WalkCase& c, int base, Fake* unity, Fake* audience,
               void (KorvaneAdsMediation::*show)(int)) {
  // A failed ASSERT leaves this helper but not the calling test, which goes on to its next walk.
  ASSERT_NE(unity, nullptr);
  ASSERT_NE(audience, nullptr);
  // Readiness is set after Start and just before the show call, so it is the walk itself that
  // reads it.
  unity->ready = std::count(c.ready.begin(), c.ready.end(), 1) > 0;
  audience->ready = std::count(c.ready.begin(), c.ready.end(), 2) > 0;
  (m.*show)(0);
  EXPECT_EQ(unity->calls.shows, c.shown == 1 ? 1 : 0) << "base " << base;
  EXPECT_EQ(audience->calls.shows, c.shown == 2 ? 1 : 0) << "base " << base;
  EXPECT_EQ(unity->calls.readyAsked, c.asked[0]) << "base " << base;
  EXPECT_EQ(audience->calls.readyAsked, c.asked[1]) << "base " << base;
  (void)t;
}

class WalkTest : public MediationTest, public ::testing::WithParamInterface<WalkCase> {
 protected:
  // A member, so the fakes are there before the test body calls Start and stay until the fixture
  // is gone.
  ScopedFakeNetworks fakes;
};

TEST_P(WalkTest, InterstitialsAndRewardedVideos) {
  const WalkCase& c = GetParam();
  AdSequence config = AdmobConfig(1);
  NetworkType::SceneSequence& e = config.sequence[0];
  // The configured AdMob entries are taken out first, so the walk meets just the networks of the
  // case.
  e.interstitial.sequence.clear();
  e.rewarded.sequence.clear();
  for (int n : c.sequence) {
    e.interstitial.sequence.push_back(IT(n));
    // The house number 3 has no rewarded counterpart and is left out there: {3, 1} becomes
    // interstitials {3, 1} but rewarded {11}, which leaves the questions expected of the two fakes
    // the same.
    if (n != 3) e.rewarded.sequence.push_back(RT(n + 10));
  }
  e.interstitial.failOver = IT(c.failOver);
  e.rewarded.failOver = RT(c.failOver + 10);
  Start(config);
  CheckWalk(*this, mediation(), c, 0, Adapter<FakeInterstitial>(1), Adapter<FakeInterstitial>(2), &KorvaneAdsMediation::ShowInterstitialAd);
  // Checked before the rewarded walk. The log has not been cleared since Start, so the total
  // includes the start: the skipped house number may be reported by the show call or the start,
  // but not by both.
  EXPECT_EQ(log.Count("No interstitial adapter for ad type 3; skipped"), c.errors);
  CheckWalk(*this, mediation(), c, 10, Adapter<FakeRewarded>(11), Adapter<FakeRewarded>(12), &KorvaneAdsMediation::ShowRewardedAd);
}

// The walk asks each listed network in turn, stops at the first ready one and turns to the
// fail-over last. With {1, 2}, fail-over 2 and nothing ready, Unity is asked once and Audience
// Network twice, giving {1, 2}. With both ready, Unity is shown and the other is never asked,
// giving {1, 0}.
INSTANTIATE_TEST_SUITE_P(
    Orders, WalkTest,
    ::testing::Values(WalkCase{"EmptyArrayAsksOnlyTheFailOver", {}, 2, {2}, 2, {0, 1}},
                      WalkCase{"OnlyTheSecondReady", {1, 2}, 1, {2}, 2, {1, 1}},
                      WalkCase{"BothReadyTheFirstWins", {1, 2}, 2, {1, 2}, 1, {1, 0}},
                      WalkCase{"NoneReadyShowsNothing", {1}, 2, {}, 0, {1, 1}},
                      WalkCase{"FailOverListedTooIsAskedTwice", {1, 2}, 2, {}, 0, {1, 2}},
                      WalkCase{"FailOverReadyAfterTheArray", {1}, 2, {2}, 2, {1, 1}},
                      WalkCase{"HouseInterstitialIsSkipped", {3, 1}, 2, {1}, 1, {1, 0}, 1}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(MediationTest, AdmobThenUnityShowsWhicheverIsFirstReady) {
  ScopedFakeNetworks fakes;
  ads().settings().viewer = GoogleMobileAds::Api::Viewer::Stay;  // the shown ad stays for the check
  AdSequence config = AdmobConfig(1);
  config.sequence[0].interstitial = {{IT::Admob, IT::Unity}, IT::Admob};
  Start(config);  // AdMob's load is on its way
  auto* unity = Adapter<FakeInterstitial>(1);
  unity->ready = true;
  mediation().ShowInterstitialAd(0);
  EXPECT_EQ(unity->calls.shows, 1) << "only Unity Ads was ready";
  // The frame brings AdMob's answer. The sequence is unchanged between the two calls; only the
  // readiness differs, and with it the winner.
  Frames(1);
  mediation().ShowInterstitialAd(0);
  EXPECT_EQ(unity->calls.shows, 1) << "both ready: AdMob comes first";
  // Unity's unchanged count alone would also fit a call that showed nothing, so the ad on screen
  // is checked too.
  ASSERT_TRUE(ads().shownAd());
  EXPECT_EQ(ads().shownAd()->format, GoogleMobileAds::Api::AdFormat::Interstitial);
}

TEST_F(MediationTest, NumbersWithoutAdapterOrOfAnotherKindAreSkippedWithAnError) {
  AdSequence config = AdmobConfig(1);
  NetworkType::SceneSequence& e = config.sequence[0];
  // Number 0 does have an adapter, but one of another kind, whereas the native number 31 further
  // down has none. The two cases are reported in different words.
  e.rewarded = {{}, RT(0)};              // the AdMob interstitial's number
  e.banner = {};                         // sequence empty, failOver 0: not a banner
  e.nativeAd.sequence = KorvaneAdsData::NativeAdType(31);
  Start(config);
  EXPECT_EQ(log.Count("Ad type 0 is not a RewardedBase; not initialized"), 1);
  EXPECT_EQ(log.Count("Ad type 0 is not a BannerBase; not initialized"), 1);
  // Drops the errors from the start, so the list below holds exactly one line for each of the
  // three show calls, in call order.
  log.Clear();
  mediation().ShowRewardedAd(0);
  mediation().ShowBanner(0);
  ShowNative(0);
  Frames(1);
  EXPECT_EQ(Lines(engine::LogLevel::Error),
            (std::vector<std::string>{"Ad type 0 is not a rewarded adapter; skipped", "Ad type 0 is not a banner adapter; skipped",
                                      "No native adapter for ad type 31; skipped"}));
  EXPECT_FALSE(mediation().ShowingBanner());
  EXPECT_FALSE(At("Canvas/Native").activeSelf());
}

// ---------------------------------------------------------------- banners

TEST_F(MediationTest, BannerUsesOnlyTheFirstNetworkElseTheFailOver) {
  // The fakes record what the mediation passes to them, so the size and position of the configured
  // entry can be compared below.
  ScopedFakeNetworks fakes;
  AdSequence config = AdmobConfig(2);
  config.sequence[0].banner.sequence = {BT::Unity, BT::AudienceNetwork};
  config.sequence[0].banner.BannerSize = NetworkType::BannerSize::SmartBanner;
  config.sequence[0].banner.bannerPosition = NetworkType::BannerPosition::Bottom_Right;
  // An empty sequence sends the second screen to its fail-over, where the first screen's sequence
  // never needs one.
  config.sequence[1].banner.sequence = {};
  config.sequence[1].banner.failOver = BT::AudienceNetwork;
  Start(config);
  auto* unity = Adapter<FakeBanner>(21);
  auto* audience = Adapter<FakeBanner>(22);
  mediation().ShowBanner(0);
  EXPECT_EQ(unity->calls.loads, 1);
  EXPECT_EQ(unity->size, NetworkType::BannerSize::SmartBanner);
  EXPECT_EQ(unity->position, NetworkType::BannerPosition::Bottom_Right);
  EXPECT_EQ(audience->calls.loads, 0) << "later elements are never used";
  // The change of screen also changes the network, from 21 to 22. The earlier banner belongs to
  // another adapter, which has to be told to hide it.
  mediation().ShowBanner(1);
  EXPECT_EQ(audience->calls.loads, 1);
  EXPECT_EQ(unity->calls.hides, 1) << "the other network's banner goes: one banner at a time";
  EXPECT_TRUE(mediation().ShowingBanner());
}

// ---------------------------------------------------------------- native and icon ads

TEST_F(MediationTest, DisabledNativeAdLeavesTheStateAlone) {
  AdSequence config = AdmobConfig(2);
  config.sequence[1].nativeAd._enable = false;
  Start(config);
  Frames(1);
  // Takes id 0 first, so a disabled native call that stored its own id would be seen as 1.
  mediation().ShowBanner(0);
  ShowNative(1);
  Frames(2);
  EXPECT_EQ(mediation().SceneId(), 0);
  EXPECT_EQ(RequestCount(GoogleMobileAds::Api::AdFormat::Native), 0);
  EXPECT_FALSE(At("Canvas/Native").activeSelf());
  // A hide call with no earlier request must write nothing; the count below would show a hide
  // passed on to the adapter.
  mediation().HideNativeAd();  // no native request yet: nothing to hide
  EXPECT_EQ(log.Count("Hiding Admob Native Ad"), 0);
}

// One icon setup. The last field is the state expected right after the show call, before the hide
// call.
struct IconCase {
  const char* name;
  bool enabled;
  bool hideAds;
  const char* picture;
  bool activeAfter;
};

class IconTest : public MediationTest, public ::testing::WithParamInterface<IconCase> {};

TEST_P(IconTest, ShowsOrHidesTheIcon) {
  const IconCase& c = GetParam();
  AdSequence config = AdmobConfig(1);
  config.sequence[0].iconAd._enable = c.enabled;
  config.hideAds = c.hideAds;
  config._icon = c.picture;
  Start(config);
  // The icon is already active in this scene. In the case with ads hidden neither call touches it,
  // so the expected true is the scene's own state and not the effect of the show.
  engine::GameObject& icon = At("Canvas/Icon");
  mediation().ShowIconAd(&icon, 0);
  EXPECT_EQ(icon.activeSelf(), c.activeAfter);
  mediation().HideIconAd(&icon);
  EXPECT_EQ(icon.activeSelf(), c.hideAds) << "hidden unless ads are off altogether";
}

INSTANTIATE_TEST_SUITE_P(Icons, IconTest,
                         ::testing::Values(IconCase{"Enabled", true, false, "ads/icon", true},
                                           IconCase{"Disabled", false, false, "ads/icon", false},
                                           IconCase{"NoPicture", true, false, "", false},
                                           IconCase{"HideAdsLeavesItAlone", true, true, "ads/icon", true}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(MediationTest, IconShownOnEachActivationOpensTheLinkOnce) {
  Start(AdmobConfig(1));
  engine::GameObject& icon = At("Canvas/Icon");
  // Switching the icon off before each show makes the repeated calls real ones. They have to reuse
  // the button and its handler, or the press below would open the link more than once.
  for (int i = 0; i < 3; ++i) {
    icon.SetActive(false);
    mediation().ShowIconAd(&icon, 0);
  }
  EXPECT_EQ(Get<engine::Image>("Canvas/Icon").sprite, "ads/icon");
  EXPECT_EQ(Get<engine::RectTransform>("Canvas/Icon").sizeDelta, engine::Vector2(96, 64));
  // A show that added a button each time would leave three here.
  ASSERT_EQ(icon.GetComponents<engine::Button>().size(), 1u);
  AdSequence::Instance(w)->_url = "https://example.com/later";  // read at click time
  ASSERT_TRUE(icon.GetComponent<engine::Button>()->Press());
  auto& links = w.device().links().requests();
  ASSERT_EQ(links.size(), 1u);
  // An address captured when the icon was shown would still be the configured one, since the new
  // one was set after the last show.
  EXPECT_EQ(links[0].url, "https://example.com/later");
}

// ---------------------------------------------------------------- notifications

TEST_F(MediationTest, ARemovedSubscriberIsNeverCalled) {
  // The mediation has to be running before its own event can be subscribed to, and the probes must
  // be made in the scene that stays loaded.
  Start(AdmobConfig(1));
  RewardProbe& gone = Probe("LevelRewards");
  RewardProbe& kept = Probe("Kept");
  mediation().OnRewardedAdCompleted.Add(&gone, &RewardProbe::Rewarded);
  mediation().OnRewardedAdCompleted.Add(&kept, &RewardProbe::Rewarded);
  // Destruction takes effect at the end of a frame, so the object and its subscription are not
  // gone until the next line has run.
  w.Destroy(&gone.gameObject());
  Frames(1);  // removed at the frame's end
  WatchRewardedVideo();
  EXPECT_EQ(kept.rewards, 1);
  // The dead owner's entry has left the list as well, so it is not merely skipped on each raise.
  EXPECT_EQ(mediation().OnRewardedAdCompleted.count(), 1);
}

TEST_F(MediationTest, SubscribersBehaveAsDelegates) {
  Start(AdmobConfig(1));
  RewardProbe& probe = Probe();
  auto& completed = mediation().OnRewardedAdCompleted;
  completed.Add(&probe, &RewardProbe::Rewarded);
  completed.Add(&probe, &RewardProbe::Rewarded);  // added twice: called twice
  int selfRemoving = 0, after = 0;
  // Declared before the subscription because the handler captures it by reference. The handler
  // reads it during the raise, when Add has long returned and stored the real id.
  int id = 0;
  id = completed.Add(nullptr, [&] {
    ++selfRemoving;
    completed.Remove(id);
  });
  // Subscribed after the one that removes itself, so it would be the one passed over if that
  // removal shifted the list during the raise.
  completed.Add(nullptr, [&] { ++after; });
  WatchRewardedVideo();
  EXPECT_EQ(probe.rewards, 2);
  EXPECT_EQ(selfRemoving, 1);
  EXPECT_EQ(after, 1) << "the raise goes on past a subscriber that removed itself";
  // Removing by owner and method takes off a single entry. The next video then pays the probe
  // once, 2 + 1 = 3, where removing both would leave it at 2.
  completed.Remove(&probe, &RewardProbe::Rewarded);  // takes off one of the two
  WatchRewardedVideo();
  EXPECT_EQ(probe.rewards, 3);
  EXPECT_EQ(selfRemoving, 1);
  EXPECT_EQ(after, 2);
}

TEST_F(MediationTest, CompletedHasOneHandlerWhereLoadedAddsOne) {
  RewardProbe& early = Probe("Early");
  w.DontDestroyOnLoad(early.gameObject());  // outlives the launch scene's load
  // These are the events of the rewarded adapters, held per world, so they can be subscribed to
  // before a mediation exists. Start then connects the mediation to them.
  RewardedBase::OnAdCompleted(w).Add(&early, &RewardProbe::Rewarded);
  RewardedBase::OnAdLoaded(w).Add(&early, &RewardProbe::Loaded);
  Start(AdmobConfig(1));
  RewardProbe& probe = Probe();
  // Rewards are heard through the mediation's own event, which takes many subscribers and is
  // raised from the single handler it installs below it.
  mediation().OnRewardedAdCompleted.Add(&probe, &RewardProbe::Rewarded);
  WatchRewardedVideo();
  EXPECT_EQ(probe.rewards, 1);
  EXPECT_EQ(early.rewards, 0) << "the start installs its handler in place of any other";
  EXPECT_EQ(early.loaded, 1) << "while OnAdLoaded keeps the earlier subscriber";
}

// ---------------------------------------------------------------- life across scenes

TEST_F(MediationTest, ADuplicateInALaterSceneRemovesItselfAndLeavesTheFirstAlone) {
  Start(AdmobConfig(1));
  KorvaneAdsMediation* first = &mediation();
  // A revoked consent and a showing banner set this mediation apart from a freshly started one, so
  // a duplicate that took over or started again would be noticed.
  first->RevokeConsent();
  first->ShowBanner(0);
  int starts = ads().initializeCount();
  engine::SceneManager::Of(w).LoadScene("Level");  // carries a mediation of its own
  // The load is queued and the duplicate's removal waits for a frame's end, so several frames pass
  // before the checks.
  Frames(3);
  EXPECT_EQ(KorvaneAdsMediation::Instance(w), first);
  EXPECT_EQ(w.FindObjectsOfType<KorvaneAdsMediation>().size(), 1u);
  // Shows that the new scene really arrived, and that the duplicate removed itself without taking
  // the scene's other objects along.
  EXPECT_NE(w.FindByPath("Level"), nullptr);
  EXPECT_EQ(AdSequence::Instance(w)->consent, NetworkType::Consent::Revoked);
  EXPECT_TRUE(first->ShowingBanner());
  EXPECT_EQ(ads().initializeCount(), starts);
}

TEST_F(MediationTest, InstanceReadsNullOnceTheMediationIsRemoved) {
  Start(AdmobConfig(1));
  ASSERT_NE(KorvaneAdsMediation::Instance(w), nullptr);
  // Removes the object that carries the mediation; the frame after it completes the removal.
  w.Destroy(&At("Ads"));
  Frames(1);
  EXPECT_EQ(KorvaneAdsMediation::Instance(w), nullptr);
  Load("Plain");  // no listener left behind
  // These frames give a listener left on scene loads, or an answer still on its way, the chance to
  // reach the removed mediation and log an error.
  Frames(2);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// Uses the plain fixture and Load instead of Start, so the launch scene's own configuration is the
// one tested.
TEST_F(AdsScene, AFullRunPreloadsAfterEverySceneLoad) {
  using GoogleMobileAds::Api::AdFormat;
  Load("Launch");  // the fixture's own configuration, started at the wake
  Frames(2);
  KorvaneAdsMediation& m = mediation();
  ASSERT_TRUE(m.IsInitialized());
  EXPECT_EQ(RequestCount(AdFormat::Interstitial), 1);
  EXPECT_EQ(RequestCount(AdFormat::Rewarded), 1);
  m.ShowInterstitialAd(0);  // uses the preloaded ad
  // The two frames let the ad be shown and closed again, which uses up the preloaded interstitial
  // and leaves the rewarded video untouched.
  Frames(2);
  EXPECT_EQ(log.Count("Admob Interstitial Ad Closed"), 1);
  engine::SceneManager::Of(w).LoadScene("Plain");
  // Long enough for the queued load, the new request it causes and the answer to that request,
  // which the last check relies on.
  Frames(2);
  EXPECT_NE(w.FindByPath("Level"), nullptr);
  EXPECT_EQ(KorvaneAdsMediation::Instance(w), &m) << "the mediation survived the load";
  // The scene load asks again just for what is missing: one interstitial from the launch plus one
  // now makes 2, while the unused rewarded video stays at 1.
  EXPECT_EQ(RequestCount(AdFormat::Interstitial), 2) << "the load preloaded a fresh interstitial";
  EXPECT_EQ(RequestCount(AdFormat::Rewarded), 1) << "the rewarded ad was still ready";
  auto* interstitial = Adapter<Admob::AdmobInterstitial>(0);
  EXPECT_TRUE(interstitial->isAdLoaded());
}

}  // namespace
}  // namespace adstest
