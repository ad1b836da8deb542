/*
 * Builds the shared full-screen ad with the Rewarded format, without which no reward is raised,
 * and binds the public event references to its state.
 */
#include "sdk/admob/RewardedAd.h"

#include "sdk/admob/MobileAds.h"

namespace GoogleMobileAds::Api {

RewardedAd::RewardedAd(MobileAds& ads, std::string adUnitId)
    : ad_(ads.library(), AdFormat::Rewarded, std::move(adUnitId)),
      OnAdLoaded(ad_.state().OnAdLoaded),
      OnAdFailedToLoad(ad_.state().OnAdFailedToLoad),
      OnAdOpening(ad_.state().OnAdOpening),
      OnAdFailedToShow(ad_.state().OnAdFailedToShow),
      OnUserEarnedReward(ad_.state().OnUserEarnedReward),
      OnAdClosed(ad_.state().OnAdClosed) {}

}  // namespace GoogleMobileAds::Api
