/*
 * Builds native ad loaders and answers their load requests through the shared Library. The
 * loader's public events are references into a LoaderState, which pending answers and loaded ads
 * share, so that state can outlive the loader. Destroy marks the state and empties its events.
 */
#include "sdk/admob/AdLoader.h"

#include "sdk/admob/MobileAds.h"
#include "sdk/admob/UnifiedNativeAd.h"
#include "sdk/admob/detail/Library.h"

namespace GoogleMobileAds::Api {

AdLoader::Builder::Builder(MobileAds& ads, std::string adUnitId) : ads_(ads), adUnitId_(std::move(adUnitId)) {}

AdLoader::Builder& AdLoader::Builder::ForUnifiedNativeAd() {
  unified_ = true;
  return *this;
}

std::unique_ptr<AdLoader> AdLoader::Builder::Build() const {
  return std::unique_ptr<AdLoader>(new AdLoader(ads_.library(), adUnitId_, unified_));
}

AdLoader::AdLoader(std::shared_ptr<detail::Library> library, std::string adUnitId, bool unified)
    : library_(std::move(library)),
      state_(std::make_shared<detail::LoaderState>(std::move(adUnitId), unified)),
      OnUnifiedNativeAdLoaded(state_->OnUnifiedNativeAdLoaded),
      OnAdFailedToLoad(state_->OnAdFailedToLoad),
      OnNativeAdClicked(state_->OnNativeAdClicked),
      OnNativeAdImpression(state_->OnNativeAdImpression) {}

AdLoader::~AdLoader() { Destroy(); }

void AdLoader::LoadAd(const AdRequest& request) {
  if (state_->destroyed()) return;
  library_->Record(AdFormat::Native, state_->adUnitId, request);
  // The queued answer captures the state and not the loader, which may be gone by the time it
  // runs.
  auto s = state_;
  if (!state_->unifiedNativeAds) {
    library_->Deliver(0, [s] { s->Deliver([&] { s->OnAdFailedToLoad.Raise({"The loader asks for no native ad format."}); }); });
    return;
  }
  // Fill, delay and error are read at request time, so a later settings change does not alter this
  // answer.
  const NetworkBehaviour& answer = library_->settings.For(state_->adUnitId);
  // Stays null without a fill, and that null later selects the failure event.
  std::shared_ptr<UnifiedNativeAd> ad;
  if (answer.fill) ad = std::make_shared<UnifiedNativeAd>(library_->settings.nativeAd, library_, state_);
  library_->Deliver(answer.loadDelaySeconds, [s, ad, error = answer.error] {
    s->Deliver([&] {
      if (ad) s->OnUnifiedNativeAdLoaded.Raise({ad});
      else s->OnAdFailedToLoad.Raise({error});
    });
  });
}

void AdLoader::Destroy() {
  if (state_->destroyed()) return;
  state_->MarkDestroyed();
  // Clearing releases whatever the handlers captured, even while a queued answer still holds the
  // state.
  state_->OnUnifiedNativeAdLoaded.Clear();
  state_->OnAdFailedToLoad.Clear();
  state_->OnNativeAdClicked.Clear();
  state_->OnNativeAdImpression.Clear();
}

}  // namespace GoogleMobileAds::Api
