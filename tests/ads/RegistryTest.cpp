// The adapter registry, its validator and the mediation's logger, in a World of their own.
#include <gtest/gtest.h>

#include "AdsScene.h"
#include "FakeAdapters.h"
#include "adapters/admob/AdmobBanner.h"
#include "adapters/admob/AdmobInterstitial.h"
#include "adapters/admob/AdmobNativeAd.h"
#include "adapters/admob/AdmobRewarded.h"
#include "mediation/Logs.h"
#include "mediation/NetworkInitialization.h"

namespace adstest {
namespace {

using Korvane::Base::BannerBase;
using Korvane::Base::InterstitialBase;
using Korvane::Base::NativeBase;
using Korvane::Base::NetworkInitialization;
using Korvane::Base::RewardedBase;
using Korvane::Base::Validator;
using Korvane::Logger::Logs;
using Korvane::Logger::LogType;
namespace Admob = Korvane::Adpater::Admob;

class RegistryTest : public AdsScene {
 protected:
  // The configuration must be in use before a test calls InitializeAdNetworks. The app id set here
  // is the one the Unity fake is later expected to have been given.
  RegistryTest() {
    AdSequence c = AdmobConfig(1);
    c.adIds.unityAdsIds.AppId = "unity-app";
    AdSequence::Use(w, c);
  }
  // As a member it is constructed before the constructor's body runs and destroyed before the
  // AdsScene base, so the fakes are in place for the whole of each test.
  ScopedFakeNetworks fakes;
};

TEST_F(RegistryTest, BuildMakesOneAdapterPerNumberAndNoneForTheHouseInterstitial) {
  KorvaneAdsData::InitializeAdNetworks(nullptr);
  auto& networks = NetworkInitialization::dictionaryNetworks(w);
  std::vector<int> numbers;
  for (auto& [n, adapter] : networks) numbers.push_back(n);
  // The numbers fall in groups of ten by kind: interstitials from 0, rewarded from 10, banners
  // from 20 and the native ad at 30.
  EXPECT_EQ(numbers, (std::vector<int>{0, 1, 2, 3, 10, 11, 12, 20, 21, 22, 30}));
  // The key 3 is present with a null adapter, so code that walks the dictionary has to test the
  // pointer and not just the key.
  EXPECT_EQ(networks.at(3), nullptr);
  // The casts check the concrete class at the first number of each group, where the AdMob adapters
  // sit.
  EXPECT_NE(dynamic_cast<Admob::AdmobInterstitial*>(networks.at(0).get()), nullptr);
  EXPECT_NE(dynamic_cast<Admob::AdmobRewarded*>(networks.at(10).get()), nullptr);
  EXPECT_NE(dynamic_cast<Admob::AdmobBanner*>(networks.at(20).get()), nullptr);
  EXPECT_NE(dynamic_cast<Admob::AdmobNativeAd*>(networks.at(30).get()), nullptr);
  // Also shows that a null completion callback is accepted: the build ran to its end.
  EXPECT_EQ(log.Count("InitializeAdNetworks Initialized"), 1);
}

TEST_F(RegistryTest, SecondBuildKeepsTheAdaptersAndStillCompletes) {
  KorvaneAdsData::InitializeAdNetworks(nullptr);
  // The raw pointer is kept to compare addresses. If the second build replaced the adapter, the
  // entry at 0 would point elsewhere.
  auto* first = NetworkInitialization::dictionaryNetworks(w).at(0).get();
  int completed = 0;
  KorvaneAdsData::InitializeAdNetworks([&] { ++completed; });
  EXPECT_EQ(NetworkInitialization::dictionaryNetworks(w).at(0).get(), first);
  EXPECT_EQ(completed, 1) << "the caller is not left half started";
  // Still one line after two calls: the second call runs its callback but does not report another
  // build.
  EXPECT_EQ(log.Count("InitializeAdNetworks Initialized"), 1);
}

TEST_F(RegistryTest, LookUpAsEachBase) {
  KorvaneAdsData::InitializeAdNetworks(nullptr);
  struct Row {
    int number;
    bool interstitial, rewarded, banner, native;
  };
  // Each row is a number and then which of the interstitial, rewarded, banner and native bases it
  // answers to. Number 3 answers to none because its adapter is null; 13 and -5 have no entry, and
  // a lookup for them gives null as well.
  const Row rows[] = {{0, true, false, false, false},  {1, true, false, false, false}, {3, false, false, false, false},
                      {10, false, true, false, false}, {12, false, true, false, false}, {20, false, false, true, false},
                      {30, false, false, false, true}, {13, false, false, false, false}, {-5, false, false, false, false}};
  // Each number is asked for as all four bases. For example, 10 must give an adapter as
  // RewardedBase and null as the other three. The number is streamed so that a failure tells which
  // row it was.
  for (const Row& r : rows) {
    EXPECT_EQ(NetworkInitialization::GetAdNetwork<InterstitialBase>(r.number) != nullptr, r.interstitial) << r.number;
    EXPECT_EQ(NetworkInitialization::GetAdNetwork<RewardedBase>(r.number) != nullptr, r.rewarded) << r.number;
    EXPECT_EQ(NetworkInitialization::GetAdNetwork<BannerBase>(r.number) != nullptr, r.banner) << r.number;
    EXPECT_EQ(NetworkInitialization::GetAdNetwork<NativeBase>(r.number) != nullptr, r.native) << r.number;
  }
}

TEST_F(RegistryTest, InitializeAdOncePerNumberAndKind) {
  KorvaneAdsData::InitializeAdNetworks(nullptr);
  // Drops the lines written by the build, so that the exact comparison at the end sees only what
  // InitializeAd wrote.
  log.Clear();
  // The lookup also takes a concrete class. Here it gives the fake, whose recorded calls are
  // checked below.
  auto* unity = NetworkInitialization::GetAdNetwork<FakeInterstitial>(KorvaneAdsData::InterstitialAdType::Unity);
  ASSERT_NE(unity, nullptr);
  // The caller's record of the numbers already started. InitializeAd adds to it on success and
  // refuses a number it finds there: the first call below makes it {1} and returns true, the
  // second finds 1 and returns false, and the adapter is initialised once.
  std::vector<int32_t> list;
  const auto consent = NetworkType::Consent::Revoked;
  EXPECT_TRUE(NetworkInitialization::InitializeAd(KorvaneAdsData::InterstitialAdType::Unity, list, NetworkInitialization::interstitialID, consent));
  EXPECT_FALSE(NetworkInitialization::InitializeAd(KorvaneAdsData::InterstitialAdType::Unity, list, NetworkInitialization::interstitialID, consent));
  EXPECT_EQ(unity->calls.initialized, 1);
  EXPECT_EQ(unity->calls.appId, "unity-app");
  EXPECT_EQ(unity->calls.id, "");
  EXPECT_EQ(unity->calls.consent, consent);
  EXPECT_EQ(list, std::vector<int32_t>{1});

  EXPECT_FALSE(NetworkInitialization::InitializeAd(KorvaneAdsData::InterstitialAdType::KorvaneAds, list, NetworkInitialization::interstitialID, consent));
  // AudienceNetwork does have an adapter, as the next test's lines show, so it is the kind 4 that
  // is refused here.
  EXPECT_FALSE(NetworkInitialization::InitializeAd(KorvaneAdsData::InterstitialAdType::AudienceNetwork, list, 4, consent));
  EXPECT_EQ(list, std::vector<int32_t>{1}) << "nothing recorded for the missing adapter or the unknown kind";
  EXPECT_EQ(log.lines(engine::LogLevel::Info), std::vector<std::string>{"Unity Interstitial Initialized"})
      << "one line, for the one adapter initialised";
}

TEST_F(RegistryTest, InitializeAdLinesNameTheValueAndTheKind) {
  KorvaneAdsData::InitializeAdNetworks(nullptr);
  log.Clear();
  // Each call gets an empty list of its own, so none is refused because of a number recorded
  // earlier.
  std::vector<int32_t> interstitials, rewarded, banners, natives;
  NetworkInitialization::InitializeAd(KorvaneAdsData::InterstitialAdType::AudienceNetwork, interstitials, NetworkInitialization::interstitialID, NetworkType::Consent::Default);
  NetworkInitialization::InitializeAd(KorvaneAdsData::RewardedAdType::Admob, rewarded, NetworkInitialization::rewardedVideoID, NetworkType::Consent::Default);
  NetworkInitialization::InitializeAd(KorvaneAdsData::BannerAdType::Unity, banners, NetworkInitialization::bannerID, NetworkType::Consent::Default);
  NetworkInitialization::InitializeAd(KorvaneAdsData::NativeAdType::Admob, natives, NetworkInitialization::nativeID, NetworkType::Consent::Default);
  // The whole list is compared, so the lines must come in the order of the calls, one for each
  // adapter.
  EXPECT_EQ(log.lines(engine::LogLevel::Info),
            (std::vector<std::string>{"AudienceNetwork Interstitial Initialized", "Admob Rewarded Initialized",
                                      "Unity Banner Initialized", "Admob Banner Initialized"}));
}

TEST_F(RegistryTest, AnAdapterOfAnotherKindIsRefusedWithAnError) {
  KorvaneAdsData::InitializeAdNetworks(nullptr);
  // The kind argument decides which base is required, not the number. Here rewardedVideoID asks
  // for a RewardedBase, and the adapter at 0 is an interstitial.
  std::vector<int32_t> rewarded;
  // A rewarded list meeting 0, the AdMob interstitial's number.
  EXPECT_FALSE(NetworkInitialization::InitializeAd(KorvaneAdsData::InterstitialAdType::Admob, rewarded,
                                                   NetworkInitialization::rewardedVideoID, NetworkType::Consent::Default));
  // A refused adapter is not recorded, so its number is not taken for one that has been started.
  EXPECT_TRUE(rewarded.empty());
  EXPECT_EQ(log.Count("Ad type 0 is not a RewardedBase"), 1);
}

TEST_F(RegistryTest, ValidatorFindsClassesByFullName) {
  // The namespace and the class name are given apart here; another form below takes them as one
  // dotted name. Both must lead to the same class.
  EXPECT_TRUE(Validator::validateScript("Korvane.Adpater.Admob", "AdmobInterstitial"));
  // No class is found for the house interstitial, in line with the null adapter at number 3.
  EXPECT_FALSE(Validator::validateScript("Korvane.Adpater.KorvaneAds", "KorvaneInterstitial"));
  EXPECT_NE(Validator::validateScript<InterstitialBase>(w, "Korvane.Adpater.Admob.AdmobInterstitial"), nullptr);
  EXPECT_EQ(Validator::validateScript<InterstitialBase>(w, "Korvane.Adpater.Admob", "NoSuchAdapter"), nullptr);
  // Counted before the lookup with the wrong base, which writes a line of its own. Moving this
  // check below it would mix the two cases.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "a missing class is no error";
  // This class exists but has another base, so the result is null as for a missing class, with a
  // line that names the class and the base asked for.
  EXPECT_EQ(Validator::validateScript<RewardedBase>(w, "Korvane.Adpater.Admob", "AdmobBanner"), nullptr);
  EXPECT_EQ(log.Count("Korvane.Adpater.Admob.AdmobBanner is not a RewardedBase"), 1);
}

// A configured level and a line's type, with the number of lines expected at each level of the
// engine's log.
struct LogCase {
  const char* name;
  NetworkType::LogLevel level;
  LogType type;
  int errors, warnings, infos;
};

class LogsTest : public AdsScene, public ::testing::WithParamInterface<LogCase> {};

TEST_P(LogsTest, CategoriesReachTheEngineLogByLevel) {
  const LogCase& c = GetParam();
  AdSequence config;
  config.logType = c.level;
  // ShowLog is given only the text and the type, so the level has to reach it through the
  // configuration in use.
  AdSequence::Use(w, config);
  Logs::ShowLog("line", c.type);
  // All three levels are counted, so a line written at the wrong one fails twice: a FullWarning
  // line that came out as an error would give 1, 0, 0 instead of 0, 1, 0.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), c.errors);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warnings);
  EXPECT_EQ(log.Count(engine::LogLevel::Info), c.infos);
}

using L = NetworkType::LogLevel;
// At None, errors still get through while warnings and infos are dropped. Assert and Exception
// lines reach none of the three levels even at Full.
INSTANTIATE_TEST_SUITE_P(
    Levels, LogsTest,
    ::testing::Values(LogCase{"FullError", L::Full, LogType::Error, 1, 0, 0}, LogCase{"FullWarning", L::Full, LogType::Warning, 0, 1, 0},
                      LogCase{"FullInfo", L::Full, LogType::Info, 0, 0, 1}, LogCase{"FullAssert", L::Full, LogType::Assert, 0, 0, 0},
                      LogCase{"FullException", L::Full, LogType::Exception, 0, 0, 0},
                      LogCase{"NoneError", L::None, LogType::Error, 1, 0, 0}, LogCase{"NoneWarning", L::None, LogType::Warning, 0, 0, 0},
                      LogCase{"NoneInfo", L::None, LogType::Info, 0, 0, 0}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace adstest
