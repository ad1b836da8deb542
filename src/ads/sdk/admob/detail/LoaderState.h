#pragma once
// What a native-ad loader shares with the answers queued for it and with the ads it delivered.
#include <string>

#include "sdk/admob/AdEvent.h"
#include "sdk/admob/EventArgs.h"
#include "sdk/admob/detail/AdObjectState.h"

namespace GoogleMobileAds::Api::detail {

struct LoaderState : AdObjectState {
  LoaderState(std::string id, bool unified) : adUnitId(std::move(id)), unifiedNativeAds(unified) {}

  const std::string adUnitId;
  const bool unifiedNativeAds;
  AdEvent<UnifiedNativeAdEventArgs> OnUnifiedNativeAdLoaded;
  AdEvent<AdFailedToLoadEventArgs> OnAdFailedToLoad;
  AdEvent<EventArgs> OnNativeAdClicked;
  AdEvent<EventArgs> OnNativeAdImpression;
};

}  // namespace GoogleMobileAds::Api::detail
