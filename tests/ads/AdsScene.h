#pragma once
// A World over the ads fixture folder with the widgets and the mediation registered, the three network
// libraries of that World at hand, and helpers to build configurations, load scenes and step frames.
// Frames wait for the libraries' threads to hand over every answer due, so each frame sees what has
// arrived.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "AdTypes.h"
#include "core/Log.h"
#include "core/World.h"
#include "mediation/AdSequence.h"
#include "mediation/KorvaneAdsMediation.h"
#include "mediation/NetworkInitialization.h"
#include "scene/SceneManager.h"
#include "scene/TypeRegistry.h"
#include "sdk/admob/MobileAds.h"
#include "sdk/audience_network/AudienceNetworkAds.h"
#include "sdk/unity_ads/Advertisement.h"
#include "support/WorldTest.h"
#include "ui/UiTypes.h"

namespace adstest {

using Korvane::KorvaneAdsData;
using Korvane::KorvaneAdsMediation;
using Korvane::Base::NetworkType;
using Korvane::SO::AdSequence;
using GoogleMobileAds::Api::MobileAds;
using AudienceNetwork::AudienceNetworkAds;
using UnityEngine::Advertisements::Advertisement;

/// Counts the mediation's notifications it hears, and on which thread they came.
class RewardProbe : public engine::Component {
 public:
  void Rewarded() {
    ++rewards;
    onMainThread.push_back(world().OnMainThread());
  }
  void Loaded() { ++loaded; }
  int rewards = 0;
  int loaded = 0;
  std::vector<bool> onMainThread;
};

/// One screen entry naming the same network for every kind.
inline NetworkType::SceneSequence AdmobEntry() {
  NetworkType::SceneSequence e;
  e.interstitial = {{KorvaneAdsData::InterstitialAdType::Admob}, KorvaneAdsData::InterstitialAdType::Admob};
  e.rewarded = {{KorvaneAdsData::RewardedAdType::Admob}, KorvaneAdsData::RewardedAdType::Admob};
  e.banner.sequence = {KorvaneAdsData::BannerAdType::Admob};
  e.banner.failOver = KorvaneAdsData::BannerAdType::Admob;
  e.nativeAd = {true, KorvaneAdsData::NativeAdType::Admob};
  e.iconAd = {true, {96, 64}};
  return e;
}

/// A configuration of AdMob screens that logs everything.
inline AdSequence AdmobConfig(int screens = 2) {
  AdSequence c;
  c.logType = NetworkType::LogLevel::Full;
  for (int i = 0; i < screens; ++i) c.sequence.push_back(AdmobEntry());
  c._icon = "ads/icon";
  c._url = "https://example.com/icon";
  return c;
}

/// One screen entry naming one network for each kind (its fail-over too), without native and icon ads.
inline NetworkType::SceneSequence NetworkEntry(KorvaneAdsData::InterstitialAdType interstitial,
                                               KorvaneAdsData::RewardedAdType rewarded,
                                               KorvaneAdsData::BannerAdType banner) {
  NetworkType::SceneSequence e;
  e.interstitial = {{interstitial}, interstitial};
  e.rewarded = {{rewarded}, rewarded};
  e.banner.sequence = {banner};
  e.banner.failOver = banner;
  return e;
}

/// A configuration of one screen served by one network's adapters, logging everything.
inline AdSequence NetworkConfig(KorvaneAdsData::InterstitialAdType interstitial, KorvaneAdsData::RewardedAdType rewarded,
                                KorvaneAdsData::BannerAdType banner) {
  AdSequence c;
  c.logType = NetworkType::LogLevel::Full;
  c.sequence.push_back(NetworkEntry(interstitial, rewarded, banner));
  return c;
}

class AdsScene : public testsupport::WorldTest {
 public:
  explicit AdsScene(std::string assets = TREVANIX_TEST_DATA "/ads") {
    auto& registry = engine::TypeRegistry::Global();
    engine::RegisterUiTypes(registry);
    Korvane::RegisterAdTypes(registry);
    w.SetAssetRoot(std::move(assets));
    engine::Log::SetConsole(false);
  }
  ~AdsScene() override { engine::Log::SetConsole(true); }

  /// Loads a fixture scene by name; fails the test when it does not load.
  void Load(const std::string& scene) {
    ASSERT_TRUE(engine::SceneManager::Of(w).LoadSceneNow(scene)) << "scene " << scene << " did not load";
  }
  /// Starts the launch scene with this configuration.
  void Start(AdSequence config, const std::string& scene = "Launch") {
    AdSequence::Use(w, std::move(config));
    Load(scene);
  }
  /// Steps n frames, each after the library has handed over every answer due.
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      ads().Settle();
      audience().Settle();
      unity().Settle();
      w.Step(0.02);
    }
  }
  MobileAds& ads() { return MobileAds::Of(w); }
  AudienceNetworkAds& audience() { return AudienceNetworkAds::Of(w); }
  Advertisement& unity() { return Advertisement::Of(w); }
  /// The running mediation; ends the test with a failure when there is none.
  KorvaneAdsMediation& mediation() {
    KorvaneAdsMediation* m = KorvaneAdsMediation::Instance(w);
    if (!m) throw std::runtime_error("no mediation instance");
    return *m;
  }
  /// The World's adapter of a number as a T; null when there is none.
  template <class T>
  T* Adapter(int number) {
    return Korvane::Base::NetworkInitialization::GetAdNetwork<T>(number);
  }
  /// The same, ending the test with a failure naming the number when there is none.
  template <class T>
  T& AdapterAt(int number) {
    T* adapter = Adapter<T>(number);
    if (!adapter) throw std::runtime_error("no adapter of the kind asked for under number " + std::to_string(number));
    return *adapter;
  }
  /// Requests of one format the network received.
  int RequestCount(GoogleMobileAds::Api::AdFormat format) const {
    auto all = MobileAds::Of(const_cast<engine::World&>(w)).requests();
    return int(std::count_if(all.begin(), all.end(), [&](auto& r) { return r.format == format; }));
  }
  /// The lines of a level, in order.
  std::vector<std::string> Lines(engine::LogLevel level) const { return log.lines(level); }

  engine::LogCapture log;
};

}  // namespace adstest
