/*
 * Runs one banner through loading, showing and disposal. The view and its queued answers share a
 * BannerState, so an answer may run after the view itself is gone. The library holds the state
 * too, which is how its banner list and taps reach it.
 */
#include "sdk/audience_network/AdView.h"

#include "sdk/audience_network/AudienceNetworkAds.h"
#include "sdk/audience_network/detail/Library.h"

namespace AudienceNetwork {

AdView::AdView(AudienceNetworkAds& ads, std::string placementId, AdSize size)
    : library_(ads.library()),
      state_(std::make_shared<detail::BannerState>(std::move(placementId), size)),
      AdViewDidLoad(state_->AdViewDidLoad),
      AdViewDidFailWithError(state_->AdViewDidFailWithError),
      AdViewWillLogImpression(state_->AdViewWillLogImpression),
      AdViewDidClick(state_->AdViewDidClick) {
  library_->AddBanner(state_);
}

AdView::~AdView() { Dispose(); }

void AdView::LoadAd() {
  if (state_->destroyed() || state_->loading()) return;
  library_->Record(AdFormat::Banner, state_->placementId);
  // Set before Deliver: an inline answer clears the flag during that call, and setting it
  // afterwards would block every later load.
  state_->SetLoading(true);
  const NetworkBehaviour& answer = library_->settings.For(state_->placementId);
  auto s = state_;
  // Fill and error are copied, since the settings may change before the answer runs.
  library_->Deliver(answer.loadDelaySeconds, [s, fill = answer.fill, error = answer.error] {
    s->Deliver([&] {
      s->Answered(fill);
      if (fill)
        s->AdViewDidLoad.Raise();
      else
        s->AdViewDidFailWithError.Raise(error);
    });
  });
}

bool AdView::Show(double x, double y, double width, double height) {
  if (state_->destroyed() || !state_->hasAd()) return false;
  // Place is true on the first show only, so a later call moves the banner without a second
  // impression.
  if (state_->Place({x, y, width, height})) {
    auto s = state_;
    library_->Deliver(0, [s] { s->Deliver([&] { s->AdViewWillLogImpression.Raise(); }); });
  }
  return true;
}

void AdView::Dispose() {
  if (state_->destroyed()) return;
  state_->MarkDestroyed();
  state_->SetGone();
  state_->AdViewDidLoad.Clear();
  state_->AdViewDidFailWithError.Clear();
  state_->AdViewWillLogImpression.Clear();
  state_->AdViewDidClick.Clear();
}

bool AdView::IsDisposed() const { return state_->destroyed(); }

}  // namespace AudienceNetwork
