#pragma once
// What a banner view shares with the answers queued for it.
#include <mutex>
#include <string>

#include "sdk/audience_network/AdSize.h"
#include "sdk/simulation/AdObjectState.h"
#include "sdk/simulation/Delegate.h"

namespace AudienceNetwork::detail {

struct BannerState : AdSimulation::AdObjectState {
  BannerState(std::string id, AdSize s) : placementId(std::move(id)), size(s) {}

  struct Placement {
    double x = 0, y = 0, width = 0, height = 0;
  };

  /// A load is under way.
  bool loading() {
    std::lock_guard lock(mutex);
    return loading_;
  }
  void SetLoading(bool on) {
    std::lock_guard lock(mutex);
    loading_ = on;
  }
  /// An answer arrived: the view holds an ad when it was filled (an earlier ad stays when it was not).
  void Answered(bool filled) {
    std::lock_guard lock(mutex);
    loading_ = false;
    hasAd_ = hasAd_ || filled;
  }
  bool hasAd() {
    std::lock_guard lock(mutex);
    return hasAd_;
  }
  /// Places the view and shows it; true the first time (the impression).
  bool Place(Placement p) {
    std::lock_guard lock(mutex);
    placement_ = p;
    shown_ = true;
    bool first = !impressed_;
    impressed_ = true;
    return first;
  }
  void SetGone() {
    std::lock_guard lock(mutex);
    gone_ = true;
  }
  /// On the screen: shown, holding an ad, and not disposed.
  bool visible() {
    std::lock_guard lock(mutex);
    return shown_ && hasAd_ && !gone_;
  }
  Placement placement() {
    std::lock_guard lock(mutex);
    return placement_;
  }

  const std::string placementId;
  const AdSize size;
  AdSimulation::Delegate<> AdViewDidLoad;
  AdSimulation::Delegate<std::string> AdViewDidFailWithError;
  AdSimulation::Delegate<> AdViewWillLogImpression;
  AdSimulation::Delegate<> AdViewDidClick;

 private:
  std::mutex mutex;
  bool loading_ = false;
  bool hasAd_ = false;
  bool shown_ = false;
  bool impressed_ = false;
  bool gone_ = false;
  Placement placement_;
};

}  // namespace AudienceNetwork::detail
