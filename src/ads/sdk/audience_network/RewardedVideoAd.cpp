/*
 * Builds a rewarded video on the same FullScreenAd as the interstitial, binding its callbacks to
 * the shared state. It also exposes the two reward-check results, which are raised for this format
 * only, before the close callback.
 */
#include "sdk/audience_network/RewardedVideoAd.h"

#include "sdk/audience_network/AudienceNetworkAds.h"

namespace AudienceNetwork {

RewardedVideoAd::RewardedVideoAd(AudienceNetworkAds& ads, std::string placementId)
    : ad_(ads.library(), AdFormat::RewardedVideo, std::move(placementId)),
      RewardedVideoAdDidLoad(ad_.state().DidLoad),
      RewardedVideoAdDidFailWithError(ad_.state().DidFailWithError),
      RewardedVideoAdWillLogImpression(ad_.state().WillLogImpression),
      RewardedVideoAdDidClick(ad_.state().DidClick),
      RewardedVideoAdDidClose(ad_.state().DidClose),
      RewardedVideoAdDidSucceed(ad_.state().DidSucceed),
      RewardedVideoAdDidFail(ad_.state().DidFail) {}

}  // namespace AudienceNetwork
