#pragma once
// Loads native ads for one ad unit. Built with the formats it asks for; a loader that asks for none
// fails every load. Every load is answered, each filled one with a new UnifiedNativeAd. Operations on
// the main thread; events on the library's thread.
#include <memory>
#include <string>

#include "sdk/admob/AdEvent.h"
#include "sdk/admob/AdRequest.h"
#include "sdk/admob/EventArgs.h"
#include "sdk/admob/detail/LoaderState.h"

namespace GoogleMobileAds::Api {

namespace detail {
class Library;
}
class MobileAds;

class AdLoader {
  std::shared_ptr<detail::Library> library_;
  std::shared_ptr<detail::LoaderState> state_;  // before the events below, which refer into it

 public:
  class Builder {
   public:
    Builder(MobileAds& ads, std::string adUnitId);
    /// Asks for unified native ads.
    Builder& ForUnifiedNativeAd();
    std::unique_ptr<AdLoader> Build() const;

   private:
    MobileAds& ads_;
    std::string adUnitId_;
    bool unified_ = false;
  };

  /// Destroys it.
  ~AdLoader();
  AdLoader(const AdLoader&) = delete;
  AdLoader& operator=(const AdLoader&) = delete;

  void LoadAd(const AdRequest& request);
  /// After this no event of the loader (or of its ads) is raised.
  void Destroy();
  const std::string& adUnitId() const { return state_->adUnitId; }

  AdEvent<UnifiedNativeAdEventArgs>& OnUnifiedNativeAdLoaded;
  AdEvent<AdFailedToLoadEventArgs>& OnAdFailedToLoad;
  AdEvent<EventArgs>& OnNativeAdClicked;
  AdEvent<EventArgs>& OnNativeAdImpression;

 private:
  AdLoader(std::shared_ptr<detail::Library> library, std::string adUnitId, bool unified);
};

}  // namespace GoogleMobileAds::Api
