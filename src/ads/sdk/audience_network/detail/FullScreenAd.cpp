/*
 * Takes a full-screen ad through load, show and close by moving the phase of a shared
 * FullScreenState. LoadAd and Show decide from that phase at once, while callbacks go through
 * Library::Deliver and hold the state themselves, so they can outlive the FullScreenAd. Show must
 * find the phase Ready, and a close returns it to Empty, from where LoadAd can start again.
 */
#include "sdk/audience_network/detail/FullScreenAd.h"

#include "sdk/audience_network/detail/Library.h"

namespace AudienceNetwork::detail {
namespace {

using Phase = FullScreenState::Phase;

// The ad leaves the screen whether or not anyone still listens to it.
void Close(Library& library, const std::shared_ptr<FullScreenState>& s, bool watchedToEnd) {
  ServerSideCheck check = library.settings.serverSideCheck;
  library.Deliver(0, [lib = &library, s, watchedToEnd, check] {
    // The screen is freed and the phase emptied before DidClose is raised, so a handler can
    // already load the next ad.
    lib->ReleaseScreen(s.get());
    s->SetPhase(Phase::Empty);
    s->Deliver([&] {
      if (watchedToEnd && s->format == AdFormat::RewardedVideo) {
        // Any other setting raises neither result, only DidClose.
        if (check == ServerSideCheck::Succeed)
          s->DidSucceed.Raise();
        else if (check == ServerSideCheck::Fail)
          s->DidFail.Raise();
      }
      s->DidClose.Raise();
    });
  });
}

}  // namespace

FullScreenAd::FullScreenAd(std::shared_ptr<Library> library, AdFormat format, std::string placementId)
    : library_(std::move(library)), state_(std::make_shared<FullScreenState>(format, std::move(placementId))) {}

FullScreenAd::~FullScreenAd() { Dispose(); }

void FullScreenAd::LoadAd() {
  if (state_->destroyed()) return;
  auto s = state_;
  switch (AdSimulation::StartLoad(*s)) {
    case AdSimulation::LoadStart::Nothing:
      return;
    case AdSimulation::LoadStart::Refused:  // on the screen: an object never stays spent here
      library_->Deliver(0, [s] {
        s->Deliver([&] { s->DidFailWithError.Raise("The ad is on the screen; load the next one once it has closed."); });
      });
      return;
    case AdSimulation::LoadStart::Started:
      break;
  }
  // Reached only for a load that starts, so repeated calls while loading or ready record one
  // request.
  library_->Record(s->format, s->placementId);
  AdSimulation::AnswerLoad(
      *library_, s, library_->settings.For(s->placementId), [](FullScreenState& ad) { ad.DidLoad.Raise(); },
      [](FullScreenState& ad, const std::string& error) { ad.DidFailWithError.Raise(error); });
}

bool FullScreenAd::IsLoaded() const { return !state_->destroyed() && state_->phase() == Phase::Ready; }

bool FullScreenAd::Show() {
  if (state_->destroyed() || state_->phase() != Phase::Ready) return false;
  Viewer viewer = library_->settings.viewer;
  if (viewer == Viewer::FailToShow) {
    state_->SetPhase(Phase::Empty);  // the ad is gone; the object may load another
    return false;
  }
  // When another ad holds the screen, this one stays Ready and can be shown later.
  if (!AdSimulation::TakeScreen(*library_, state_)) return false;
  auto s = state_;
  library_->Deliver(0, [s] { s->Deliver([&] { s->WillLogImpression.Raise(); }); });
  // The close is queued after the impression with the same zero delay, so WillLogImpression comes
  // first. BeginClose claims the close, so a later CloseScreen cannot raise DidClose twice.
  if (viewer != Viewer::Stay && s->BeginClose()) Close(*library_, s, viewer == Viewer::WatchToEnd);
  return true;
}

void FullScreenAd::Dispose() {
  if (state_->destroyed()) return;
  // Waits for a callback running on another thread, so none runs once Dispose returns.
  state_->MarkDestroyed();
  library_->ReleaseScreen(state_.get());
  // The handlers hold the adapter's callbacks: let them go now, not when the last queued answer goes.
  state_->DidLoad.Clear();
  state_->DidFailWithError.Clear();
  state_->WillLogImpression.Clear();
  state_->DidClick.Clear();
  state_->DidClose.Clear();
  state_->DidSucceed.Clear();
  state_->DidFail.Clear();
}

void CloseScreen(Library& library, bool watchedToEnd) { AdSimulation::CloseScreen(library, watchedToEnd, Close); }

bool TapScreen(Library& library) {
  return AdSimulation::TapScreen(library, [](FullScreenState& ad) { ad.DidClick.Raise(); });
}

}  // namespace AudienceNetwork::detail
