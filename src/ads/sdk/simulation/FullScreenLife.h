#pragma once
// The life of a desktop library's full-screen ad object, shared by the AdMob and Audience Network
// builds: empty → loading → ready → showing, then spent (AdMob: one ad per object) or empty again
// (Audience Network: the object loads the next). Each library raises its own events at these steps.
#include <memory>
#include <mutex>
#include <string>

#include "sdk/simulation/AdObjectState.h"

namespace AdSimulation {

struct FullScreenLife : AdObjectState {
  enum class Phase { Empty, Loading, Ready, Showing, Spent };

  Phase phase() {
    std::lock_guard lock(mutex_);
    return phase_;
  }
  void SetPhase(Phase p) {
    std::lock_guard lock(mutex_);
    phase_ = p;
    if (p == Phase::Showing) closing_ = false;
  }
  /// True for the first caller only: the ad on the screen closes once.
  bool BeginClose() {
    std::lock_guard lock(mutex_);
    if (closing_) return false;
    closing_ = true;
    return true;
  }

 private:
  std::mutex mutex_;
  Phase phase_ = Phase::Empty;
  bool closing_ = false;
};

/// What a load does to an object: nothing for one ready or loading (a ready ad is kept, a load under way
/// gets one answer), refused for one on the screen or spent, else it starts loading.
enum class LoadStart { Nothing, Refused, Started };
inline LoadStart StartLoad(FullScreenLife& ad) {
  const FullScreenLife::Phase phase = ad.phase();
  if (phase == FullScreenLife::Phase::Ready || phase == FullScreenLife::Phase::Loading) return LoadStart::Nothing;
  if (phase == FullScreenLife::Phase::Showing || phase == FullScreenLife::Phase::Spent) return LoadStart::Refused;
  ad.SetPhase(FullScreenLife::Phase::Loading);
  return LoadStart::Started;
}

/// The network's answer to a load (a NetworkBehaviour, or a library's own with the same fields), as the
/// library delivers: the object ready (then `loaded(ad)`) or
/// empty again (then `failed(ad, error)`); nothing once the object is destroyed.
template <class Library, class Ad, class Answer, class Loaded, class Failed>
void AnswerLoad(Library& library, const std::shared_ptr<Ad>& ad, const Answer& answer, Loaded loaded, Failed failed) {
  library.Deliver(answer.loadDelaySeconds, [ad, fill = answer.fill, error = answer.error, loaded, failed] {
    ad->Deliver([&] {
      ad->SetPhase(fill ? FullScreenLife::Phase::Ready : FullScreenLife::Phase::Empty);
      if (fill)
        loaded(*ad);
      else
        failed(*ad, error);
    });
  });
}

/// Puts a ready ad on the screen and marks it showing; false when another ad is there.
template <class Library, class Ad>
bool TakeScreen(Library& library, const std::shared_ptr<Ad>& ad) {
  if (!library.TakeScreen(ad)) return false;
  ad->SetPhase(FullScreenLife::Phase::Showing);
  return true;
}

/// The close control of the ad on the screen: `close(library, ad, watchedToEnd)` runs once however
/// often it is pressed; nothing when no ad is shown.
template <class Library, class Close>
void CloseScreen(Library& library, bool watchedToEnd, Close close) {
  auto ad = library.Screen();
  if (ad && ad->BeginClose()) close(library, ad, watchedToEnd);
}

/// A tap on the ad on the screen: `tapped(ad)` as the library delivers; false when no ad is shown.
template <class Library, class Tapped>
bool TapScreen(Library& library, Tapped tapped) {
  auto ad = library.Screen();
  if (!ad) return false;
  library.Deliver(0, [ad, tapped] { ad->Deliver([&] { tapped(*ad); }); });
  return true;
}

}  // namespace AdSimulation
