#pragma once
// Unity Ads behind RewardedBase (registry number 11). Its listener hears every placement of the library:
// only its own placement's ready and finished notifications change it, while the failed and skipped
// lines are written for any placement. A finished video starts the next load before the reward is raised.
// The handlers run on the main thread: the listener passes them through the World's queue.
#include <memory>
#include <string>

#include "mediation/MainThreadGate.h"
#include "mediation/RewardedBase.h"
#include "sdk/unity_ads/ShowResult.h"

namespace Korvane::Adpater::UnityAds {

class UnityAdsListenerRelay;

class UnityRewarded : public Base::RewardedBase {
 public:
  using Consent = Base::NetworkType::Consent;
  using ShowResult = UnityEngine::Advertisements::ShowResult;

  explicit UnityRewarded(engine::World& world);
  ~UnityRewarded() override;

  /// Adds its listener, then starts the library if no Unity Ads adapter has; id is not used.
  void Initialize(const std::string& id, const std::string& appId, Consent consent) override;
  void LoadAd() override;
  void ShowAd() override;
  bool isAdLoaded() override { return _isAdLoaded; }
  /// Hands the library the consent metadata.
  void SetConsent(Consent consent);

  void OnUnityAdsReady(const std::string& placementId);
  void OnUnityAdsDidStart(const std::string& placementId);
  void OnUnityAdsDidError(const std::string& message);
  void OnUnityAdsDidFinish(const std::string& placementId, ShowResult showResult);

  /// The placement; empty before Initialize.
  const std::string& placement() const { return placementID; }

 private:
  bool _isAdLoaded = false;
  std::string placementID;
  Base::MainThreadGate gate_;
  std::shared_ptr<UnityAdsListenerRelay> listener_;
};

}  // namespace Korvane::Adpater::UnityAds
