#pragma once
// A banner view for one placement. Hidden until it holds an ad and is shown at a place; on the screen
// until disposed (see AudienceNetworkAds.h for the rules). Operations on the main thread; callbacks on
// the library's thread.
#include <memory>
#include <string>

#include "core/GameObject.h"
#include "core/ObjectRef.h"
#include "sdk/audience_network/AdSize.h"
#include "sdk/audience_network/detail/BannerState.h"
#include "sdk/simulation/Delegate.h"

namespace AudienceNetwork {

namespace detail {
class Library;
}
class AudienceNetworkAds;

class AdView {
  std::shared_ptr<detail::Library> library_;
  std::shared_ptr<detail::BannerState> state_;  // before the callbacks below, which refer into it

 public:
  AdView(AudienceNetworkAds& ads, std::string placementId, AdSize size);
  /// Disposes of it.
  ~AdView();
  AdView(const AdView&) = delete;
  AdView& operator=(const AdView&) = delete;

  /// The scene object the view's callbacks belong to.
  void Register(engine::GameObject* gameObject) { registered_ = gameObject; }
  engine::GameObject* registered() const { return registered_.get(); }
  /// Requests an ad (a new one replaces the one held when it arrives); ignored while a load is under way.
  void LoadAd();
  /// Shows the view with its left edge at x, its top at y, width by height, in the library's units; an
  /// off-screen part is clipped. False (nothing shown) before it holds an ad.
  bool Show(double x, double y, double width, double height);
  /// Takes the view away for good: no callback is raised any more and its operations do nothing.
  void Dispose();
  bool IsDisposed() const;
  /// On the screen now.
  bool IsVisible() const { return state_->visible(); }
  const std::string& placementId() const { return state_->placementId; }
  AdSize size() const { return state_->size; }

  AdSimulation::Delegate<>& AdViewDidLoad;
  AdSimulation::Delegate<std::string>& AdViewDidFailWithError;
  AdSimulation::Delegate<>& AdViewWillLogImpression;
  AdSimulation::Delegate<>& AdViewDidClick;

 private:
  engine::ObjectRef<engine::GameObject> registered_;
};

}  // namespace AudienceNetwork
