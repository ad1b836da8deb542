#pragma once
// What a banner view shares with the answers queued for it.
#include <mutex>
#include <string>

#include "sdk/admob/AdEvent.h"
#include "sdk/admob/AdPosition.h"
#include "sdk/admob/AdSize.h"
#include "sdk/admob/EventArgs.h"
#include "sdk/admob/detail/AdObjectState.h"

namespace GoogleMobileAds::Api::detail {

struct BannerState : AdObjectState {
  enum class Phase { Empty, Loading, Ready };

  BannerState(std::string id, AdSize s, AdPosition p) : adUnitId(std::move(id)), size(s), position(p) {}

  /// Where the view is with its ad.
  Phase phase() {
    std::lock_guard lock(mutex);
    return phase_;
  }
  void SetPhase(Phase p) {
    std::lock_guard lock(mutex);
    phase_ = p;
  }
  void SetShown(bool on) {
    std::lock_guard lock(mutex);
    shown_ = on;
  }
  void SetGone() {
    std::lock_guard lock(mutex);
    gone_ = true;
  }
  /// On screen: shown, holding an ad, and not destroyed.
  bool visible() {
    std::lock_guard lock(mutex);
    return shown_ && phase_ == Phase::Ready && !gone_;
  }

  const std::string adUnitId;
  const AdSize size;
  const AdPosition position;
  AdEvent<EventArgs> OnAdLoaded;
  AdEvent<AdFailedToLoadEventArgs> OnAdFailedToLoad;
  AdEvent<EventArgs> OnAdOpening;
  AdEvent<EventArgs> OnAdClosed;
  AdEvent<EventArgs> OnAdLeavingApplication;

 private:
  std::mutex mutex;
  Phase phase_ = Phase::Empty;
  bool shown_ = false;
  bool gone_ = false;
};

}  // namespace GoogleMobileAds::Api::detail
