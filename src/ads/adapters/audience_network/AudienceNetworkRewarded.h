#pragma once
// Audience Network behind RewardedBase (registry number 12). One library object for life, loaded again
// for each video; consent is not applied. The reward is raised when the video closes, whatever the
// network's server-side check reported. Handlers run on the main thread (see HeldObject).
#include <string>

#include "mediation/HeldObject.h"
#include "mediation/RewardedBase.h"
#include "sdk/audience_network/RewardedVideoAd.h"

namespace Korvane::Adpater::AudienceNetwork {

class AudienceNetworkRewarded : public Base::RewardedBase {
 public:
  using Consent = Base::NetworkType::Consent;
  using RewardedVideoAd = ::AudienceNetwork::RewardedVideoAd;

  explicit AudienceNetworkRewarded(engine::World& world);

  void Initialize(const std::string& id, const std::string& appId, Consent consent) override;
  void LoadAd() override;
  void ShowAd() override;
  bool isAdLoaded() override { return _isAdLoaded; }

  void RewardedVideoAdDidLoad();
  void RewardedVideoAdDidFailWithError(const std::string& error);
  void RewardedVideoAdWillLogImpression();
  void RewardedVideoAdDidClick();
  void RewardedVideoAdDidClose();
  void RewardedVideoAdDidSucceed();
  void RewardedVideoAdDidFail();

  /// The library object; null before Initialize.
  RewardedVideoAd* rewarded() const { return rewardedVideoAd.get(); }

 private:
  bool _isAdLoaded = false;
  Base::HeldObject<RewardedVideoAd> rewardedVideoAd;
};

}  // namespace Korvane::Adpater::AudienceNetwork
