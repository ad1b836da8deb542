/*
 * Runs a banner's load and its place on screen through a BannerState shared with the library and
 * with queued answers. Loading and showing are independent: Show may come before the ad arrives,
 * and the banner appears once both hold. A failed load returns the phase to Empty, so the view can
 * load again.
 */
#include "sdk/admob/BannerView.h"

#include "sdk/admob/MobileAds.h"
#include "sdk/admob/detail/Library.h"

namespace GoogleMobileAds::Api {

using Phase = detail::BannerState::Phase;

BannerView::BannerView(MobileAds& ads, std::string adUnitId, AdSize size, AdPosition position)
    : library_(ads.library()),
      state_(std::make_shared<detail::BannerState>(std::move(adUnitId), size, position)),
      OnAdLoaded(state_->OnAdLoaded),
      OnAdFailedToLoad(state_->OnAdFailedToLoad),
      OnAdOpening(state_->OnAdOpening),
      OnAdClosed(state_->OnAdClosed),
      OnAdLeavingApplication(state_->OnAdLeavingApplication) {
  library_->AddBanner(state_);
}

BannerView::~BannerView() { Destroy(); }

void BannerView::LoadAd(const AdRequest& request) {
  if (state_->destroyed()) return;
  if (state_->phase() != Phase::Empty) return;  // a loaded ad is kept; a load under way gets one answer
  library_->Record(AdFormat::Banner, state_->adUnitId, request);
  // Set before Deliver: with inline delivery the answer sets Ready or Empty inside that call, and
  // a later Loading would overwrite it.
  state_->SetPhase(Phase::Loading);
  const NetworkBehaviour& answer = library_->settings.For(state_->adUnitId);
  // The answer captures the state rather than the view, which may be gone by the time it arrives.
  auto s = state_;
  library_->Deliver(answer.loadDelaySeconds, [s, fill = answer.fill, error = answer.error] {
    s->Deliver([&] {
      s->SetPhase(fill ? Phase::Ready : Phase::Empty);
      if (fill) s->OnAdLoaded.Raise({});
      else s->OnAdFailedToLoad.Raise({error});
    });
  });
}

void BannerView::Show() {
  if (!state_->destroyed()) state_->SetShown(true);
}

void BannerView::Hide() {
  if (!state_->destroyed()) state_->SetShown(false);
}

void BannerView::Destroy() {
  if (state_->destroyed()) return;
  state_->MarkDestroyed();
  // Makes visible() false even though the phase may still be Ready.
  state_->SetGone();
  state_->OnAdLoaded.Clear();
  state_->OnAdFailedToLoad.Clear();
  state_->OnAdOpening.Clear();
  state_->OnAdClosed.Clear();
  state_->OnAdLeavingApplication.Clear();
}

bool BannerView::IsDestroyed() const { return state_->destroyed(); }

}  // namespace GoogleMobileAds::Api
