#pragma once
// A full-screen interstitial for one placement. The same object loads, shows, and once its ad has closed
// loads the next one (see AudienceNetworkAds.h for the rules). Operations on the main thread; callbacks
// on the library's thread.
#include <string>

#include "sdk/audience_network/detail/FullScreenAd.h"
#include "sdk/simulation/Delegate.h"

namespace AudienceNetwork {

class AudienceNetworkAds;

class InterstitialAd {
  detail::FullScreenAd ad_;  // first: the callbacks below refer into it

 public:
  InterstitialAd(AudienceNetworkAds& ads, std::string placementId);
  /// Disposes of it.
  ~InterstitialAd() = default;

  /// The scene object the ad's callbacks belong to.
  void Register(engine::GameObject* gameObject) { ad_.Register(gameObject); }
  engine::GameObject* registered() const { return ad_.registered(); }
  /// Requests an ad; kept when one is ready, ignored while a load is under way.
  void LoadAd() { ad_.LoadAd(); }
  bool IsValid() const { return ad_.IsValid(); }
  bool IsLoaded() const { return ad_.IsLoaded(); }
  /// Shows the ready ad; false (nothing shown) when none is ready or it cannot be shown.
  bool Show() { return ad_.Show(); }
  /// After this no callback of the object is raised; its operations do nothing.
  void Dispose() { ad_.Dispose(); }
  const std::string& placementId() const { return ad_.state().placementId; }

  AdSimulation::Delegate<>& InterstitialAdDidLoad;
  AdSimulation::Delegate<std::string>& InterstitialAdDidFailWithError;
  AdSimulation::Delegate<>& InterstitialAdWillLogImpression;
  AdSimulation::Delegate<>& InterstitialAdDidClick;
  AdSimulation::Delegate<>& InterstitialAdDidClose;
};

}  // namespace AudienceNetwork
