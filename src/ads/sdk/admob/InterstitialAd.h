#pragma once
// A full-screen interstitial for one ad unit. It holds one ad in its life: load, show once, and make a
// new object for the next ad (see MobileAds.h for the rules). Operations on the main thread; events on
// the library's thread.
#include <string>

#include "sdk/admob/AdEvent.h"
#include "sdk/admob/AdRequest.h"
#include "sdk/admob/EventArgs.h"
#include "sdk/admob/detail/FullScreenAd.h"

namespace GoogleMobileAds::Api {

class MobileAds;

class InterstitialAd {
  detail::FullScreenAd ad_;  // first: the events below refer into it

 public:
  InterstitialAd(MobileAds& ads, std::string adUnitId);
  /// Destroys it.
  ~InterstitialAd() = default;

  /// Requests an ad; kept when one is ready, ignored while a load is under way.
  void LoadAd(const AdRequest& request) { ad_.LoadAd(request); }
  bool IsLoaded() const { return ad_.IsLoaded(); }
  /// Shows the ready ad; otherwise OnAdFailedToShow.
  void Show() { ad_.Show(); }
  /// After this no event of the object is raised; its operations do nothing.
  void Destroy() { ad_.Destroy(); }
  const std::string& adUnitId() const { return ad_.state().adUnitId; }

  AdEvent<EventArgs>& OnAdLoaded;
  AdEvent<AdFailedToLoadEventArgs>& OnAdFailedToLoad;
  AdEvent<EventArgs>& OnAdOpening;
  AdEvent<EventArgs>& OnAdClosed;
  AdEvent<EventArgs>& OnAdLeavingApplication;
  AdEvent<AdErrorEventArgs>& OnAdFailedToShow;
};

}  // namespace GoogleMobileAds::Api
