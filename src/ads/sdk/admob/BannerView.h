#pragma once
// A banner view for one ad unit with a size and a screen position. A new view is hidden until Show; it
// is on screen while shown and holding a loaded ad, until Hide or Destroy (see MobileAds.h for the
// rules). Operations on the main thread; events on the library's thread.
#include <memory>
#include <string>

#include "sdk/admob/AdEvent.h"
#include "sdk/admob/AdPosition.h"
#include "sdk/admob/AdRequest.h"
#include "sdk/admob/AdSize.h"
#include "sdk/admob/EventArgs.h"
#include "sdk/admob/detail/BannerState.h"

namespace GoogleMobileAds::Api {

namespace detail {
class Library;
}
class MobileAds;

class BannerView {
  std::shared_ptr<detail::Library> library_;
  std::shared_ptr<detail::BannerState> state_;  // before the events below, which refer into it

 public:
  BannerView(MobileAds& ads, std::string adUnitId, AdSize size, AdPosition position);
  /// Destroys it.
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  /// Requests an ad; kept when one is loaded, ignored while a load is under way.
  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  /// Takes the view away for good: no event is raised any more and its operations do nothing.
  void Destroy();
  bool IsDestroyed() const;
  /// On screen now.
  bool IsVisible() const { return state_->visible(); }
  const std::string& adUnitId() const { return state_->adUnitId; }
  AdSize size() const { return state_->size; }
  AdPosition position() const { return state_->position; }

  AdEvent<EventArgs>& OnAdLoaded;
  AdEvent<AdFailedToLoadEventArgs>& OnAdFailedToLoad;
  AdEvent<EventArgs>& OnAdOpening;
  AdEvent<EventArgs>& OnAdClosed;
  AdEvent<EventArgs>& OnAdLeavingApplication;
};

}  // namespace GoogleMobileAds::Api
