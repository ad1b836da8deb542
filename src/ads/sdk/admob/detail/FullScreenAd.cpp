/*
 * Takes a full-screen ad object through loading, showing and closing, and raises its events from
 * tasks handed to the library. Operations check and change the phase on the calling thread; the
 * tasks carry the shared state, so they can outlive the ad object. Closing follows one path,
 * whether Show starts it for the viewer or CloseScreen does later.
 */
#include "sdk/admob/detail/FullScreenAd.h"

#include "sdk/admob/detail/Library.h"

namespace GoogleMobileAds::Api::detail {
namespace {

using Phase = FullScreenState::Phase;

void FailToShow(Library& library, const std::shared_ptr<FullScreenState>& s, std::string message) {
  library.Deliver(0, [s, message = std::move(message)] { s->Deliver([&] { s->OnAdFailedToShow.Raise({message}); }); });
}

// The ad leaves the screen whether or not anyone still listens to it.
void Close(Library& library, const std::shared_ptr<FullScreenState>& s, bool watchedToEnd) {
  // Copied here because the settings belong to the main thread, while the task may run on the
  // library's. The task holds the library by plain pointer: the library owns the dispatcher, whose
  // thread stops before the rest goes.
  Reward reward{library.settings.rewardType, library.settings.rewardAmount};
  library.Deliver(0, [lib = &library, s, watchedToEnd, reward] {
    // Screen and phase change before the events, so an OnAdClosed handler already finds the screen
    // free.
    lib->ReleaseScreen(s.get());
    s->SetPhase(Phase::Spent);
    s->Deliver([&] {
      if (watchedToEnd && s->format == AdFormat::Rewarded) s->OnUserEarnedReward.Raise(reward);
      s->OnAdClosed.Raise({});
    });
  });
}

}  // namespace

FullScreenAd::FullScreenAd(std::shared_ptr<Library> library, AdFormat format, std::string adUnitId)
    : library_(std::move(library)), state_(std::make_shared<FullScreenState>(format, std::move(adUnitId))) {}

// An earlier explicit Destroy is harmless, as the second call returns at once.
FullScreenAd::~FullScreenAd() { Destroy(); }

void FullScreenAd::LoadAd(const AdRequest& request) {
  if (state_->destroyed()) return;
  auto s = state_;
  switch (AdSimulation::StartLoad(*s)) {
    case AdSimulation::LoadStart::Nothing:
      return;
    case AdSimulation::LoadStart::Refused:
      library_->Deliver(0, [s] {
        s->Deliver([&] { s->OnAdFailedToLoad.Raise({"The ad object has shown its ad; make a new one to load another."}); });
      });
      return;
    case AdSimulation::LoadStart::Started:
      break;
  }
  // Reached only for a started load, so ignored and refused ones leave no record.
  library_->Record(s->format, s->adUnitId, request);
  AdSimulation::AnswerLoad(
      *library_, s, library_->settings.For(s->adUnitId), [](FullScreenState& ad) { ad.OnAdLoaded.Raise({}); },
      [](FullScreenState& ad, const std::string& error) { ad.OnAdFailedToLoad.Raise({error}); });
}

bool FullScreenAd::IsLoaded() const { return !state_->destroyed() && state_->phase() == Phase::Ready; }

void FullScreenAd::Show() {
  if (state_->destroyed()) return;
  // Read once, so the test and the message below agree even if the library's thread moves the
  // phase meanwhile.
  Phase phase = state_->phase();
  if (phase != Phase::Ready) {
    FailToShow(*library_, state_,
               phase == Phase::Showing || phase == Phase::Spent ? "The ad has been shown already."
                                                                : "The ad is not ready to be shown.");
    return;
  }
  Viewer viewer = library_->settings.viewer;
  if (viewer == Viewer::FailToShow) {
    // The ad is used up although it never appeared: a second Show reports "shown already".
    state_->SetPhase(Phase::Spent);
    FailToShow(*library_, state_, "The ad could not be shown.");
    return;
  }
  // Taken before OnAdOpening is queued, so a refused show raises only OnAdFailedToShow.
  if (!AdSimulation::TakeScreen(*library_, state_)) {
    FailToShow(*library_, state_, "Another ad is on the screen.");
    return;
  }
  auto s = state_;
  library_->Deliver(0, [s] { s->Deliver([&] { s->OnAdOpening.Raise({}); }); });
  // Queued after the opening event. WatchToReward passes true and a rewarded ad pays; Close passes
  // false and only OnAdClosed follows.
  if (viewer != Viewer::Stay && s->BeginClose()) Close(*library_, s, viewer == Viewer::WatchToReward);
}

void FullScreenAd::Destroy() {
  if (state_->destroyed()) return;
  state_->MarkDestroyed();
  library_->ReleaseScreen(state_.get());
  // The handlers hold the adapter's callbacks: let them go now, not when the last queued answer goes.
  state_->OnAdLoaded.Clear();
  state_->OnAdFailedToLoad.Clear();
  state_->OnAdOpening.Clear();
  state_->OnAdFailedToShow.Clear();
  state_->OnUserEarnedReward.Clear();
  state_->OnAdClosed.Clear();
  state_->OnAdLeavingApplication.Clear();
}

void CloseScreen(Library& library, bool watchedToEnd) { AdSimulation::CloseScreen(library, watchedToEnd, Close); }

bool TapScreen(Library& library) {
  return AdSimulation::TapScreen(library, [](FullScreenState& ad) { ad.OnAdLeavingApplication.Raise({}); });
}

}  // namespace GoogleMobileAds::Api::detail
