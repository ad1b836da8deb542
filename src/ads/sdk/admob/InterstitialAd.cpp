/*
 * Builds the shared full-screen ad with the Interstitial format and binds the public event
 * references to its state, so handlers added here are the ones its answers raise.
 */
#include "sdk/admob/InterstitialAd.h"

#include "sdk/admob/MobileAds.h"

namespace GoogleMobileAds::Api {

InterstitialAd::InterstitialAd(MobileAds& ads, std::string adUnitId)
    : ad_(ads.library(), AdFormat::Interstitial, std::move(adUnitId)),
      OnAdLoaded(ad_.state().OnAdLoaded),
      OnAdFailedToLoad(ad_.state().OnAdFailedToLoad),
      OnAdOpening(ad_.state().OnAdOpening),
      OnAdClosed(ad_.state().OnAdClosed),
      OnAdLeavingApplication(ad_.state().OnAdLeavingApplication),
      OnAdFailedToShow(ad_.state().OnAdFailedToShow) {}

}  // namespace GoogleMobileAds::Api
