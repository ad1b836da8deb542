#pragma once
// A full-screen rewarded video for one placement. A video watched to its end runs the network's
// server-side reward check, which reports success or failure before the video closes. The same object
// loads the next video once one has closed (see AudienceNetworkAds.h). Operations on the main thread;
// callbacks on the library's thread.
#include <string>

#include "sdk/audience_network/detail/FullScreenAd.h"
#include "sdk/simulation/Delegate.h"

namespace AudienceNetwork {

class AudienceNetworkAds;

class RewardedVideoAd {
  detail::FullScreenAd ad_;  // first: the callbacks below refer into it

 public:
  RewardedVideoAd(AudienceNetworkAds& ads, std::string placementId);
  /// Disposes of it.
  ~RewardedVideoAd() = default;

  /// The scene object the ad's callbacks belong to.
  void Register(engine::GameObject* gameObject) { ad_.Register(gameObject); }
  engine::GameObject* registered() const { return ad_.registered(); }
  /// Requests a video; kept when one is ready, ignored while a load is under way.
  void LoadAd() { ad_.LoadAd(); }
  bool IsValid() const { return ad_.IsValid(); }
  bool IsLoaded() const { return ad_.IsLoaded(); }
  /// Shows the ready video; false (nothing shown) when none is ready or it cannot be shown.
  bool Show() { return ad_.Show(); }
  /// After this no callback of the object is raised; its operations do nothing.
  void Dispose() { ad_.Dispose(); }
  const std::string& placementId() const { return ad_.state().placementId; }

  AdSimulation::Delegate<>& RewardedVideoAdDidLoad;
  AdSimulation::Delegate<std::string>& RewardedVideoAdDidFailWithError;
  AdSimulation::Delegate<>& RewardedVideoAdWillLogImpression;
  AdSimulation::Delegate<>& RewardedVideoAdDidClick;
  AdSimulation::Delegate<>& RewardedVideoAdDidClose;
  /// The server-side reward check passed.
  AdSimulation::Delegate<>& RewardedVideoAdDidSucceed;
  /// The server-side reward check failed.
  AdSimulation::Delegate<>& RewardedVideoAdDidFail;
};

}  // namespace AudienceNetwork
