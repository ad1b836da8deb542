/*
 * Puts counting adapters into the global table of adapter classes, so code that creates adapters
 * by name gets these instead. Each one writes what it was asked into its own FakeCalls and raises
 * no event: loading does not make it ready, and showing does not use it up. A ScopedFakeNetworks
 * has to exist before the adapters are created, because it replaces factories and not adapters
 * that already exist.
 */
#pragma once
// Stand-ins for the Unity Ads and Audience Network adapters, so the walks over several networks can be
// played: readiness is set by the test, and every call is counted. Installed under the adapters' class
// names for the life of a ScopedFakeNetworks; whatever was there before comes back afterwards.
#include <string>
#include <utility>
#include <vector>

#include "mediation/AdapterClasses.h"
#include "mediation/BannerBase.h"
#include "mediation/InterstitialBase.h"
#include "mediation/KorvaneAdsData.h"
#include "mediation/RewardedBase.h"
#include "mediation/Validator.h"

namespace adstest {

struct FakeCalls {
  int initialized = 0;
  std::string id;
  std::string appId;
  Korvane::Base::NetworkType::Consent consent = Korvane::Base::NetworkType::Consent::Default;
  int loads = 0;
  int readyAsked = 0;
  int shows = 0;
  int hides = 0;

  // A repeated call overwrites the id, app id and consent, so these hold the last values while the
  // counter tells how often it happened.
  void Initialized(const std::string& i, const std::string& a, Korvane::Base::NetworkType::Consent c) {
    ++initialized;
    id = i;
    appId = a;
    consent = c;
  }
};

class FakeInterstitial : public Korvane::Base::InterstitialBase {
 public:
  explicit FakeInterstitial(engine::World& w) : InterstitialBase(w) {}
  void Initialize(const std::string& id, const std::string& appId, Korvane::Base::NetworkType::Consent c) override {
    calls.Initialized(id, appId, c);
  }
  void LoadAd() override { ++calls.loads; }
  void ShowAd() override { ++calls.shows; }
  // Counts the question even when the answer is no, so a test can tell a network that was asked
  // and skipped from one never reached.
  bool isAdLoaded() override {
    ++calls.readyAsked;
    return ready;
  }
  bool ready = false;
  FakeCalls calls;
};

// Behaves as the interstitial fake does; it is a type of its own because the mediation expects a
// RewardedBase.
class FakeRewarded : public Korvane::Base::RewardedBase {
 public:
  explicit FakeRewarded(engine::World& w) : RewardedBase(w) {}
  void Initialize(const std::string& id, const std::string& appId, Korvane::Base::NetworkType::Consent c) override {
    calls.Initialized(id, appId, c);
  }
  void LoadAd() override { ++calls.loads; }
  void ShowAd() override { ++calls.shows; }
  bool isAdLoaded() override {
    ++calls.readyAsked;
    return ready;
  }
  bool ready = false;
  FakeCalls calls;
};

class FakeBanner : public Korvane::Base::BannerBase {
 public:
  explicit FakeBanner(engine::World& w) : BannerBase(w) {}
  void Initialize(const std::string& id, const std::string& appId, Korvane::Base::NetworkType::Consent c) override {
    calls.Initialized(id, appId, c);
  }
  // Keeps the size and position of the latest load. HideAd leaves them in place, so they can still
  // be read after hiding.
  void LoadAd(Korvane::Base::NetworkType::BannerSize s, Korvane::Base::NetworkType::BannerPosition p) override {
    ++calls.loads;
    size = s;
    position = p;
  }
  void HideAd() override { ++calls.hides; }
  // Zero-valued until the first LoadAd, so check calls.loads before trusting size or position.
  Korvane::Base::NetworkType::BannerSize size{};
  Korvane::Base::NetworkType::BannerPosition position{};
  FakeCalls calls;
};

class ScopedFakeNetworks {
 public:
  ScopedFakeNetworks() {
    using D = Korvane::KorvaneAdsData;
    // One fake type serves both networks, yet they share no counters: a factory builds a new
    // object on each call.
    Install<FakeInterstitial>(D::_namespaceAdaptersUnityAds, D::_unityInterstitialClassName);
    Install<FakeInterstitial>(D::_namespaceAdaptersAudienceNetwork, D::_audienceNetworkInterstitialClassName);
    Install<FakeRewarded>(D::_namespaceAdaptersUnityAds, D::_unityAdsRewardedClassName);
    Install<FakeRewarded>(D::_namespaceAdaptersAudienceNetwork, D::_audienceNetworkRewardedClassName);
    Install<FakeBanner>(D::_namespaceAdaptersUnityAds, D::_unityBannerClassName);
    Install<FakeBanner>(D::_namespaceAdaptersAudienceNetwork, D::_audienceNetworkBannerClassName);
  }
  ~ScopedFakeNetworks() {
    auto& classes = Korvane::Base::AdapterClasses::Global();
    // An empty factory means the name was not registered before, so it is removed rather than
    // restored. Entries are put back in the order of installation, which requires that a scope
    // installs each name once.
    for (auto& [name, previous] : replaced_) {
      if (previous) classes.Add(name, std::move(previous));
      else classes.Remove(name);
    }
  }
  // A copy would put the earlier factories back a second time, when its own life ended.
  ScopedFakeNetworks(const ScopedFakeNetworks&) = delete;
  ScopedFakeNetworks& operator=(const ScopedFakeNetworks&) = delete;

 private:
  template <class T>
  void Install(std::string_view network, std::string_view className) {
    std::string name = Korvane::Base::Validator::FullName(Korvane::KorvaneAdsData::AdapterNamespace(network), className);
    // Add returns the factory it displaced, which is kept for the destructor. The new one captures
    // nothing, so it does not depend on this object's address.
    auto previous = Korvane::Base::AdapterClasses::Global().Add(
        name, [](engine::World& w) -> std::unique_ptr<Korvane::Base::AdNetwork> { return std::make_unique<T>(w); });
    replaced_.emplace_back(name, std::move(previous));
  }
  std::vector<std::pair<std::string, Korvane::Base::AdapterClasses::Factory>> replaced_;
};

}  // namespace adstest
