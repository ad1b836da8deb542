// The "Ad Sequence" configuration: what an absent field reads as, which values each field takes, the load
// errors and check warnings with their file and field, the id look-ups and the asset's own queries.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "AdsScene.h"
#include "device/Device.h"
#include "FakeAdapters.h"
#include "mediation/AdSequenceReader.h"
#include "scene/AssetCheck.h"
#include "scene/AssetLibrary.h"

namespace adstest {
namespace {

using Korvane::SO::AdSequenceReader;
using IT = KorvaneAdsData::InterstitialAdType;
using RT = KorvaneAdsData::RewardedAdType;
using BT = KorvaneAdsData::BannerAdType;

// The least an entry needs: the two failOvers that have no valid zero value.
constexpr const char* kMinimalEntry = R"({"rewarded": {"failOver": "Admob"}, "banner": {"failOver": "Admob"}})";

// Hands the reader a fixed file name, which the error tests expect to find again in the error
// itself.
Korvane::SO::AdSequenceReadResult Read(const std::string& json) {
  return AdSequenceReader::Read(engine::Json::parse(json), "Ad Sequence.json");
}

// Joins the errors into one text, a line for each, so that a failed expectation shows what the
// reader said. Warnings have the same type and go through it too.
std::string Describe(const std::vector<engine::LoadError>& errors) {
  std::string out;
  for (auto& e : errors) out += e.ToString() + "\n";
  return out;
}

TEST(AdSequenceDefaults, NewAssetIsQuietAutoStartingAndOfDefaultConsent) {
  AdSequence a;
  EXPECT_EQ(a.consent, NetworkType::Consent::Default);
  EXPECT_FALSE(a.hideAds);
  EXPECT_EQ(a.Init, NetworkType::InitializiationType::Auto);
  EXPECT_EQ(a.logType, NetworkType::LogLevel::None);
  EXPECT_TRUE(a.sequence.empty());
  // The ids have each network's own form.
  const std::regex admob(R"(ca-app-pub-\d{16}/\d{10})");
  // regex_match wants the whole id to fit the pattern, so a stray character before or after the
  // digits fails as well.
  const std::regex audience(R"(\d{16}_\d{16})");
  for (auto& id : {a.adIds.admobIds.Interstitial, a.adIds.admobIds.Banner, a.adIds.admobIds.RewardedVideo, a.adIds.admobIds.Native})
    EXPECT_TRUE(std::regex_match(id, admob)) << id;
  for (auto& id : {a.adIds.audienceNetworkIds.Interstitial, a.adIds.audienceNetworkIds.Banner, a.adIds.audienceNetworkIds.RewardedVideo})
    EXPECT_TRUE(std::regex_match(id, audience)) << id;
  EXPECT_TRUE(std::regex_match(a.adIds.unityAdsIds.AppId, std::regex(R"(\d{7})")));
}

TEST(AdSequenceRead, AbsentFieldsKeepTheirDefaults) {
  // Only the two required failOvers and one AdMob id are written. Whatever else the test reads
  // must therefore come from the defaults, both in the entry and beside the id that was given.
  auto r = Read(std::string(R"({"sequence": [)") + kMinimalEntry + R"(], "adIds": {"admobIds": {"Banner": "mine"}}})");
  ASSERT_TRUE(r.ok()) << Describe(r.errors);
  const AdSequence& a = r.sequence;
  EXPECT_EQ(a.Init, NetworkType::InitializiationType::Auto);
  EXPECT_EQ(a.consent, NetworkType::Consent::Default);
  ASSERT_EQ(a.sequence.size(), 1u);
  const NetworkType::SceneSequence& e = a.sequence[0];
  EXPECT_TRUE(e.interstitial.sequence.empty());
  EXPECT_EQ(e.interstitial.failOver, IT::Admob) << "an interstitial failOver left out is 0, AdMob";
  EXPECT_EQ(e.banner.BannerSize, NetworkType::BannerSize::Banner);
  EXPECT_EQ(e.banner.bannerPosition, NetworkType::BannerPosition::Top_Center);
  EXPECT_FALSE(e.nativeAd._enable);
  EXPECT_FALSE(e.iconAd._enable);
  EXPECT_EQ(a.adIds.admobIds.Banner, "mine");
  // Compared with a freshly made AdmobIDs, so the test holds whatever the default ids are changed
  // to.
  EXPECT_EQ(a.adIds.admobIds.Interstitial, KorvaneAdsData::AdmobIDs{}.Interstitial) << "the other ids keep theirs";
}

// failOver is pasted into the JSON unchanged: a name has to bring its own quotes, and a number
// must have none.
struct ValueCase {
  const char* name;
  const char* failOver;  // as written in the file
  RT expected;
};

class AdSequenceValues : public ::testing::TestWithParam<ValueCase> {};

// The banner failOver is given as 20 in each case, since an entry without it would be an error and
// hide the value under test.
TEST_P(AdSequenceValues, ByNameOrByNumber) {
  auto r = Read(std::string(R"({"sequence": [{"rewarded": {"failOver": )") + GetParam().failOver +
                R"(}, "banner": {"failOver": 20}}]})");
  ASSERT_TRUE(r.ok()) << Describe(r.errors);
  EXPECT_EQ(r.sequence.sequence[0].rewarded.failOver, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rewarded, AdSequenceValues,
                         ::testing::Values(ValueCase{"Name", R"("AudienceNetwork")", RT::AudienceNetwork},
                                           ValueCase{"Number", "12", RT::AudienceNetwork},
                                           ValueCase{"FirstValue", "10", RT::Admob}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// json is a std::string because WithEntry builds some of the texts at run time; the other members
// point to literals, which outlive the test.
struct ErrorCase {
  const char* name;
  std::string json;
  const char* field;
  const char* message;  // part of the message
};

// googletest prints a parameter through this operator; without it a failing case would be shown as
// raw bytes instead of its name.
std::ostream& operator<<(std::ostream& os, const ErrorCase& c) { return os << c.name; }

// A valid entry goes first, so the one under test has index 1. An error path that always said
// sequence[0] would not pass.
std::string WithEntry(const std::string& entry) { return R"({"sequence": [)" + std::string(kMinimalEntry) + "," + entry + "]}"; }

class AdSequenceErrors : public ::testing::TestWithParam<ErrorCase> {};

// Exactly one error is wanted: a value refused while reading must not be reported a second time by
// a later check, such as the one for a failOver left out. The field must match in full, the
// message only in part.
TEST_P(AdSequenceErrors, NameTheFileAndTheField) {
  const ErrorCase& c = GetParam();
  auto r = Read(c.json);
  ASSERT_EQ(r.errors.size(), 1u) << Describe(r.errors);
  EXPECT_EQ(r.errors[0].file, "Ad Sequence.json");
  EXPECT_EQ(r.errors[0].field, c.field);
  EXPECT_NE(r.errors[0].message.find(c.message), std::string::npos) << r.errors[0].message;
}

// The first five cases break the asset's own level and need no entry. The others break one thing
// in the second entry and fill in the valid failOvers around it, so that no other error can
// appear. Leaving a failOver out and writing 0 are separate cases because their messages differ:
// "0 is not a RewardedAdType" against "unknown value 0".
INSTANTIATE_TEST_SUITE_P(
    Read, AdSequenceErrors,
    ::testing::Values(
        ErrorCase{"UnknownLogLevel", R"({"logType": "Loud"})", "logType", R"(unknown value "Loud" for LogLevel (None = 0, Full = 1))"},
        ErrorCase{"UnknownInitName", R"({"Init": "OnDemand"})", "Init", "for InitializiationType"},
        ErrorCase{"WrongKind", R"({"hideAds": 1})", "hideAds", "expected true or false"},
        ErrorCase{"UnknownField", R"({"Sequence": []})", "Sequence", "has no field 'Sequence'"},
        ErrorCase{"NotAnObject", "[]", "", "expected an object of fields"},
        ErrorCase{"RewardedFailOverOfInterstitials", WithEntry(R"({"rewarded": {"failOver": 0}, "banner": {"failOver": 20}})"),
                  "sequence[1].rewarded.failOver", "unknown value 0 for RewardedAdType (Admob = 10, Unity = 11, AudienceNetwork = 12)"},
        ErrorCase{"RewardedNotARecord", WithEntry(R"({"rewarded": 5, "banner": {"failOver": 20}})"), "sequence[1].rewarded",
                  "expected an object of fields"},
        ErrorCase{"RewardedFailOverLeftOut", WithEntry(R"({"banner": {"failOver": 20}})"), "sequence[1].rewarded.failOver",
                  "0 is not a RewardedAdType"},
        ErrorCase{"BannerFailOverLeftOut", WithEntry(R"({"rewarded": {"failOver": 10}})"), "sequence[1].banner.failOver",
                  "0 is not a BannerAdType"},
        ErrorCase{"BannerSequenceOfRewarded", WithEntry(R"({"rewarded": {"failOver": 10}, "banner": {"sequence": ["Admob", 10], "failOver": 20}})"),
                  "sequence[1].banner.sequence[1]", "unknown value 10 for BannerAdType"},
        ErrorCase{"InterstitialBeyondItsValues", WithEntry(R"({"interstitial": {"sequence": [4]}, "rewarded": {"failOver": 10}, "banner": {"failOver": 20}})"),
                  "sequence[1].interstitial.sequence[0]", "unknown value 4 for InterstitialAdType"},
        ErrorCase{"EnabledNativeWithoutNetwork", WithEntry(R"({"nativeAd": {"_enable": true}, "rewarded": {"failOver": 10}, "banner": {"failOver": 20}})"),
                  "sequence[1].nativeAd.sequence", "0 is not a NativeAdType"},
        ErrorCase{"NegativeIconSize", WithEntry(R"({"iconAd": {"_size": [-1, 20]}, "rewarded": {"failOver": 10}, "banner": {"failOver": 20}})"),
                  "sequence[1].iconAd._size", "negative"},
        ErrorCase{"IconSizeOfOneNumber", WithEntry(R"({"iconAd": {"_size": [1]}, "rewarded": {"failOver": 10}, "banner": {"failOver": 20}})"),
                  "sequence[1].iconAd._size", "expected an array of 2 numbers"},
        ErrorCase{"UnknownBannerPosition", WithEntry(R"({"banner": {"bannerPosition": "Middle", "failOver": 20}, "rewarded": {"failOver": 10}})"),
                  "sequence[1].banner.bannerPosition", "for BannerPosition"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The minimal entry leaves nativeAd out, so its switch is off and its network is 0. With the
// switch on, that same 0 is an error, as the case EnabledNativeWithoutNetwork shows.
TEST(AdSequenceRead, DisabledNativeAdIsNotConsulted) {
  auto r = Read(std::string(R"({"sequence": [)") + kMinimalEntry + "]}");
  EXPECT_TRUE(r.ok()) << Describe(r.errors);
}

TEST(AdSequenceRead, NumbersWithoutAnAdapterAreWarningsNotErrors) {
  // The house network is written once by name and once as 3, so both spellings have to lead to the
  // same warning.
  auto json = std::string(R"({"sequence": [{"interstitial": {"sequence": ["Admob", "KorvaneAds"], "failOver": 3},)") +
              R"("rewarded": {"sequence": ["Unity"], "failOver": "Admob"}, "banner": {"failOver": "Admob"}}]})";
  auto r = Read(json);
  EXPECT_TRUE(r.ok()) << Describe(r.errors);
  std::vector<std::string> fields;
  for (auto& w : r.warnings) fields.push_back(w.field);
  // Compares the whole list, so the order counts too: the sequence comes before the failOver, and
  // the Unity and AdMob entries must not appear.
  EXPECT_EQ(fields, (std::vector<std::string>{"sequence[0].interstitial.sequence[1]", "sequence[0].interstitial.failOver"}))
      << "every network of this build has its adapters; only the house interstitial has none";
  ASSERT_FALSE(r.warnings.empty());
  EXPECT_NE(r.warnings[0].message.find("KorvaneAds (3) has no adapter (Korvane.Adpater.KorvaneAds.KorvaneInterstitial)"),
            std::string::npos)
      << r.warnings[0].message;

  // Without its class, the Unity Ads rewarded number is warned about too.
  auto& classes = Korvane::Base::AdapterClasses::Global();
  const std::string unityRewarded = "Korvane.Adpater.UnityAds.UnityRewarded";
  // Registering null takes the class out of the table, and the factory handed back is kept for
  // putting it in again.
  auto factory = classes.Add(unityRewarded, nullptr);
  auto again = Read(json);
  // Restored before the results are looked at. The table is shared by the whole process, so later
  // tests would otherwise find Unity's rewarded adapter gone.
  classes.Add(unityRewarded, std::move(factory));
  // The two interstitial warnings from before and the new one, which comes last because the
  // rewarded fields are read after the interstitial ones.
  EXPECT_EQ(again.warnings.size(), 3u);
  EXPECT_EQ(again.warnings.back().field, "sequence[0].rewarded.sequence[0]");
}

TEST(AdSequenceRead, PackagedAssetServesTheGameWithEveryNetwork) {
  const std::string file = TREVANIX_ASSETS "/resources/Ad Sequence.json";
  engine::LoadError error;
  auto json = engine::AssetLibrary::ReadJson(file, &error);
  ASSERT_TRUE(json) << error.ToString();
  auto r = AdSequenceReader::Read(*json, file);
  ASSERT_TRUE(r.ok()) << Describe(r.errors);
  EXPECT_TRUE(r.warnings.empty()) << Describe(r.warnings);
  // The front end asks for 0 (MainMenu) and the levels for 1 (LevelSelection).
  ASSERT_GE(r.sequence.sequence.size(), 2u);
  EXPECT_EQ(r.sequence.sequence[0].sceneName, NetworkType::SceneName::MainMenu);
  EXPECT_EQ(r.sequence.sequence[1].sceneName, NetworkType::SceneName::LevelSelection);
  // Gathers the networks an asset can ask for, whether they stand in a sequence or only as a
  // failOver.
  std::set<int> interstitials, rewarded, banners;
  for (const NetworkType::SceneSequence& e : r.sequence.sequence) {
    for (IT t : e.interstitial.sequence) interstitials.insert(int(t));
    interstitials.insert(int(e.interstitial.failOver));
    for (RT t : e.rewarded.sequence) rewarded.insert(int(t));
    rewarded.insert(int(e.rewarded.failOver));
    for (BT t : e.banner.sequence) banners.insert(int(t));
    banners.insert(int(e.banner.failOver));
  }
  // Equality rather than inclusion: it also shows that 3, the house interstitial without an
  // adapter, is not used by the packaged asset.
  EXPECT_EQ(interstitials, (std::set<int>{0, 1, 2}));
  EXPECT_EQ(rewarded, (std::set<int>{10, 11, 12}));
  EXPECT_EQ(banners, (std::set<int>{20, 21, 22}));
  // Each network shows first somewhere, not only as a fail-over.
  std::set<int> firstBanners;
  // An entry's first banner is the front of its sequence, or its failOver when the sequence is
  // empty.
  for (const NetworkType::SceneSequence& e : r.sequence.sequence)
    firstBanners.insert(int(e.banner.sequence.empty() ? e.banner.failOver : e.banner.sequence.front()));
  EXPECT_EQ(firstBanners, (std::set<int>{20, 21, 22}));
  EXPECT_FALSE(r.sequence.hideAds);
  EXPECT_EQ(r.sequence.Init, NetworkType::InitializiationType::Auto);
}

TEST(AdSequenceCheck, ReportsTheBrokenFixtureAndPassesTheGoodOne) {
  engine::RegisterUiTypes(engine::TypeRegistry::Global());
  Korvane::RegisterAdTypes(engine::TypeRegistry::Global());
  Korvane::RegisterAdChecks();
  Korvane::RegisterAdChecks();  // the app may ask twice: each problem is still reported once
  // The exact counts below also prove the double registration harmless: checks run twice would
  // give two errors and two warnings.
  engine::CheckReport broken = engine::CheckAssets(TREVANIX_TEST_DATA "/ads/broken");
  ASSERT_EQ(broken.errors.size(), 1u) << Describe(broken.errors);
  EXPECT_NE(broken.errors[0].file.find("Ad Sequence.json"), std::string::npos);
  EXPECT_EQ(broken.errors[0].field, "sequence[0].rewarded.failOver");
  ASSERT_EQ(broken.warnings.size(), 1u) << Describe(broken.warnings);
  EXPECT_EQ(broken.warnings[0].field, "sequence[0].interstitial.sequence[1]");

  // The broken fixture lies in a folder below this one, so the empty report also shows that its
  // problems are not counted against the parent folder.
  engine::CheckReport good = engine::CheckAssets(TREVANIX_TEST_DATA "/ads");
  EXPECT_TRUE(good.errors.empty()) << Describe(good.errors);
  EXPECT_TRUE(good.warnings.empty()) << Describe(good.warnings);
}

// ---------------------------------------------------------------- look-ups and queries

class AdSequenceLookups : public AdsScene {
 protected:
  // Each id is different, so a look-up that mixes up networks or formats cannot pass by chance.
  // The look-ups are called without a configuration and have to find the one put in use here.
  AdSequenceLookups() {
    AdSequence c;
    // The braces follow the order of the members: interstitial, banner, rewarded, native.
    c.adIds.admobIds = {"am-i", "am-b", "am-r", "am-n"};
    c.adIds.audienceNetworkIds = {"an-i", "an-b", "an-r"};
    c.adIds.unityAdsIds.AppId = "unity-app";
    AdSequence::Use(w, c);
  }
};

TEST_F(AdSequenceLookups, IdsByNumber) {
  struct Row {
    int number;
    const char* id;
    const char* appId;
  };
  // The tens give the format (0 interstitial, 10 rewarded, 20 banner, 30 native) and the last
  // digit the network (0 AdMob, 1 Unity, 2 Audience Network). So 12 is Audience Network's rewarded
  // id, "an-r". Unity has no id per format, only the app id. Numbers outside these, such as 3, 13
  // and -1, give two empty strings instead of an error.
  const Row rows[] = {{0, "am-i", ""},  {1, "", "unity-app"},  {2, "an-i", ""},  {3, "", ""},   {10, "am-r", ""},
                      {11, "", "unity-app"}, {12, "an-r", ""}, {20, "am-b", ""}, {21, "", "unity-app"}, {22, "an-b", ""},
                      {30, "am-n", ""}, {13, "", ""},  {-1, "", ""}};
  for (const Row& row : rows) {
    EXPECT_EQ(KorvaneAdsData::getId(row.number), row.id) << row.number;
    EXPECT_EQ(KorvaneAdsData::getAppId(row.number), row.appId) << row.number;
  }
  EXPECT_EQ(KorvaneAdsData::getId(KorvaneAdsData::NativeAdType::Admob), "am-n") << "any enumeration may be passed";
  EXPECT_EQ(KorvaneAdsData::getAppId(KorvaneAdsData::BannerAdType::Unity), "unity-app");
}

// Asks a local asset, not the one the fixture put in use, so each answer depends only on the
// entries set here.
TEST_F(AdSequenceLookups, QueriesOfTheAsset) {
  AdSequence a;
  EXPECT_FALSE(a.validateIconAd()) << "no entries";
  EXPECT_FALSE(a.validateSequence(IT::Admob));
  NetworkType::SceneSequence first, second;
  first.iconAd._enable = false;
  // The inner braces are the sequence and the second value is the failOver. Unity is thus found
  // through a sequence, and AdMob and Audience Network only through a failOver.
  first.interstitial = {{IT::Unity}, IT::Admob};
  second.iconAd._enable = true;
  second.interstitial = {{}, IT::AudienceNetwork};
  a.sequence = {first, second};
  EXPECT_FALSE(a.validateIconAd()) << "only the first entry's switch counts";
  EXPECT_TRUE(a.validateSequence(IT::Unity));
  EXPECT_TRUE(a.validateSequence(IT::Admob));
  EXPECT_TRUE(a.validateSequence(IT::AudienceNetwork)) << "a later entry's failOver";
  EXPECT_FALSE(a.validateSequence(IT::KorvaneAds));
  EXPECT_TRUE(a.ValidateAdmob());
  EXPECT_FALSE(a.ValidateKorvane());
  EXPECT_TRUE(a.ValidateUnityAds());
  EXPECT_TRUE(a.ValidateAudienceNetwork());
  auto& classes = Korvane::Base::AdapterClasses::Global();
  const std::string unity = "Korvane.Adpater.UnityAds.UnityInterstitial";
  // Takes Unity's interstitial class away for one question and puts it back below, since the table
  // is shared with the other tests.
  auto factory = classes.Add(unity, nullptr);
  EXPECT_FALSE(a.ValidateUnityAds()) << "asked of the class table each time";
  classes.Add(unity, std::move(factory));
}

// Both calls are static and get no world, yet their links must arrive, in order, at this scene's
// device, which records them.
TEST_F(AdSequenceLookups, OpenUrlAndDocGoThroughTheLinkOpener) {
  AdSequence::OpenUrl("https://example.com/more");
  AdSequence::GoToDoc();
  auto& requests = w.device().links().requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].url, "https://example.com/more");
  EXPECT_EQ(requests[1].url, AdSequence::docUrl);
}

// ---------------------------------------------------------------- the asset at run time

class MissingConfig : public AdsScene {
 protected:
  MissingConfig() : AdsScene(TREVANIX_TEST_DATA "/ads/missing") {}
};

// Goes through the mediation's calls without a configuration and then loads the scene again. None
// of them may crash, ask the ad library for anything or repeat the error.
TEST_F(MissingConfig, OneErrorAndAdsStayOffWhileTheGamePlaysOn) {
  Load("Level");
  Frames(2);
  KorvaneAdsMediation& m = mediation();
  m.Initialize();
  m.LoadAds();
  m.ShowBanner(0);
  m.ShowInterstitialAd(0);
  m.ShowRewardedAd(0);
  m.ShowIconAd(&At("Level"), 0);
  m.HideIconAd(&At("Level"));
  m.HideBanner();
  Load("Level");
  Frames(2);
  auto errors = Lines(engine::LogLevel::Error);
  // One error for two scene loads and a call to Initialize: the failed read is reported once, not
  // at each attempt.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Ad Sequence.json"), std::string::npos) << errors[0];
  EXPECT_FALSE(m.IsInitialized());
  EXPECT_TRUE(At("Level").activeSelf()) << "without a configuration the icon is left as it is";
  EXPECT_TRUE(ads().requests().empty());
}

class BrokenConfig : public AdsScene {
 protected:
  // The same folder that the asset check above reports on, here met by a running game.
  BrokenConfig() : AdsScene(TREVANIX_TEST_DATA "/ads/broken") {}
};

TEST_F(BrokenConfig, ErrorNamesFileAndEntryAndAdsStayOff) {
  Load("Level");
  Frames(1);
  // Asking for ads after the failed start must neither start the mediation nor add a second error.
  mediation().LoadAds();
  auto errors = Lines(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Ad Sequence.json: -: sequence[0].rewarded.failOver: unknown value 0"), std::string::npos)
      << errors[0];
  EXPECT_FALSE(mediation().IsInitialized());
}

TEST_F(AdsScene, PackagedFixtureIsReadThroughResources) {
  Load("Launch");  // no configuration handed over: the World reads its resource
  Frames(1);
  ASSERT_TRUE(mediation().IsInitialized());
  mediation().ShowBanner(0);
  Frames(2);
  auto banners = ads().banners();
  ASSERT_EQ(banners.size(), 1u);
  // This id stands in the fixture's file. The built-in default has AdMob's own form, so a match
  // proves that the file was read.
  EXPECT_EQ(banners[0].adUnitId, "fixture/banner");
}

}  // namespace
}  // namespace adstest
