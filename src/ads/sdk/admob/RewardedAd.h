#pragma once
// A full-screen rewarded ad for one ad unit: the viewer who watches it to the end earns the reward. It
// holds one ad in its life, as an interstitial does (see MobileAds.h). Operations on the main thread;
// events on the library's thread.
#include <string>

#include "sdk/admob/AdEvent.h"
#include "sdk/admob/AdRequest.h"
#include "sdk/admob/EventArgs.h"
#include "sdk/admob/detail/FullScreenAd.h"

namespace GoogleMobileAds::Api {

class MobileAds;

class RewardedAd {
  detail::FullScreenAd ad_;  // first: the events below refer into it

 public:
  RewardedAd(MobileAds& ads, std::string adUnitId);
  /// Destroys it.
  ~RewardedAd() = default;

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
  AdEvent<AdErrorEventArgs>& OnAdFailedToShow;
  AdEvent<Reward>& OnUserEarnedReward;
  AdEvent<EventArgs>& OnAdClosed;
};

}  // namespace GoogleMobileAds::Api
