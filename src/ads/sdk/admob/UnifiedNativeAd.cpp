/*
 * Keeps the scene objects registered for a native ad and turns registrations and taps into events
 * on the loader that served it. The four public register methods share Register, so the ad does
 * not remember which part an object shows. Events go through the library's delivery, like load
 * answers.
 */
#include "sdk/admob/UnifiedNativeAd.h"

#include <algorithm>

#include "sdk/admob/detail/Library.h"
#include "sdk/admob/detail/LoaderState.h"

namespace GoogleMobileAds::Api {

UnifiedNativeAd::UnifiedNativeAd(NativeAdAssets assets, std::weak_ptr<detail::Library> library,
                                 std::weak_ptr<detail::LoaderState> loader)
    : assets_(std::move(assets)), library_(std::move(library)), loader_(std::move(loader)) {}

template <class F>
void UnifiedNativeAd::Report(F raise) {
  // Both links are weak, so once the library or the loader is gone the event is dropped silently.
  // The queued task then holds the loader strongly until it has run.
  auto library = library_.lock();
  auto loader = loader_.lock();
  if (!library || !loader) return;
  library->Deliver(0, [loader, raise] { loader->Deliver([&] { raise(*loader); }); });
}

bool UnifiedNativeAd::Register(engine::GameObject* gameObject) {
  if (!gameObject) return false;
  // An object used for two parts is stored once.
  if (std::find(registered_.begin(), registered_.end(), gameObject) == registered_.end()) registered_.push_back(gameObject);
  // One impression per ad: registering an icon and then a headline stores two objects but raises a
  // single event.
  if (!impressionReported_) {
    impressionReported_ = true;
    Report([](detail::LoaderState& l) { l.OnNativeAdImpression.Raise({}); });
  }
  return true;
}

bool UnifiedNativeAd::RegisterIconImageGameObject(engine::GameObject* gameObject) { return Register(gameObject); }
bool UnifiedNativeAd::RegisterAdChoicesLogoGameObject(engine::GameObject* gameObject) { return Register(gameObject); }
bool UnifiedNativeAd::RegisterHeadlineTextGameObject(engine::GameObject* gameObject) { return Register(gameObject); }
bool UnifiedNativeAd::RegisterCallToActionGameObject(engine::GameObject* gameObject) { return Register(gameObject); }

bool UnifiedNativeAd::PerformClick(const engine::GameObject& gameObject) {
  // Matches by address. The result says whether the object is registered, not whether the click
  // event reached anyone.
  bool known = std::any_of(registered_.begin(), registered_.end(), [&](const auto& r) { return r.get() == &gameObject; });
  if (known) Report([](detail::LoaderState& l) { l.OnNativeAdClicked.Raise({}); });
  return known;
}

std::vector<engine::GameObject*> UnifiedNativeAd::registeredObjects() const {
  std::vector<engine::GameObject*> out;
  for (auto& r : registered_)
    if (engine::GameObject* go = r.get()) out.push_back(go);
  return out;
}

}  // namespace GoogleMobileAds::Api
