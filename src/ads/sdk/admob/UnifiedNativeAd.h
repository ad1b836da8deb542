#pragma once
// One native ad: its pictures (texture names) and texts, and the scene objects registered to show them.
// The ad reports one impression when its first object is registered, and a click for each tap on a
// registered object, through its loader's events. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "core/GameObject.h"
#include "core/ObjectRef.h"
#include "sdk/admob/MobileAdsSettings.h"

namespace GoogleMobileAds::Api {

namespace detail {
class Library;
struct LoaderState;
}  // namespace detail

class UnifiedNativeAd {
 public:
  UnifiedNativeAd(NativeAdAssets assets, std::weak_ptr<detail::Library> library, std::weak_ptr<detail::LoaderState> loader);

  std::string GetIconTexture() const { return assets_.iconTexture; }
  std::string GetAdChoicesLogoTexture() const { return assets_.adChoicesTexture; }
  std::string GetHeadlineText() const { return assets_.headline; }
  std::string GetCallToActionText() const { return assets_.callToAction; }

  /// Registers the object that shows the icon (the others likewise); false when it is null.
  bool RegisterIconImageGameObject(engine::GameObject* gameObject);
  bool RegisterAdChoicesLogoGameObject(engine::GameObject* gameObject);
  bool RegisterHeadlineTextGameObject(engine::GameObject* gameObject);
  bool RegisterCallToActionGameObject(engine::GameObject* gameObject);
  /// A player's tap on an object: a click when the object is registered; false otherwise.
  bool PerformClick(const engine::GameObject& gameObject);
  /// The registered objects still there.
  std::vector<engine::GameObject*> registeredObjects() const;

 private:
  bool Register(engine::GameObject* gameObject);
  template <class F>
  void Report(F raise);

  NativeAdAssets assets_;
  std::weak_ptr<detail::Library> library_;  // weak: queued answers carry the ad, and must not keep the library
  std::weak_ptr<detail::LoaderState> loader_;
  std::vector<engine::ObjectRef<engine::GameObject>> registered_;
  bool impressionReported_ = false;
};

}  // namespace GoogleMobileAds::Api
