/*
 * Builds an interstitial on FullScreenAd and binds its public callbacks by reference to the ad's
 * shared state, so handlers added here are the ones the queued answers raise.
 */
#include "sdk/audience_network/InterstitialAd.h"

#include "sdk/audience_network/AudienceNetworkAds.h"

namespace AudienceNetwork {

InterstitialAd::InterstitialAd(AudienceNetworkAds& ads, std::string placementId)
    : ad_(ads.library(), AdFormat::Interstitial, std::move(placementId)),
      InterstitialAdDidLoad(ad_.state().DidLoad),
      InterstitialAdDidFailWithError(ad_.state().DidFailWithError),
      InterstitialAdWillLogImpression(ad_.state().WillLogImpression),
      InterstitialAdDidClick(ad_.state().DidClick),
      InterstitialAdDidClose(ad_.state().DidClose) {}

}  // namespace AudienceNetwork
