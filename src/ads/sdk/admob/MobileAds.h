#pragma once
// The desktop build of the AdMob client library: the same objects, operations and events as the phone
// library, over a simulated network whose answers a test or the runner's settings choose
// (MobileAdsSettings). One library per World.
//
// Rules, as the phone library has them:
// - Operations are called on the main thread. Events are raised on the library's own thread, in the
//   order they happen (with Delivery::Inline, on the caller's thread before the operation returns).
// - A load sends one request, which the library keeps with its extras (requests()). Its answer comes
//   after the ad unit's delay: loaded, or failed to load with the network's error message.
// - A load on an object that already holds a ready ad keeps that ad: no request, no event. A load while
//   one is under way is ignored: one answer per request.
// - An interstitial or rewarded object holds one ad in its life. Showing it puts the full-screen test ad
//   on the screen (shownAd()), raises opening, and the viewer (MobileAdsSettings::viewer) decides the
//   rest: closed, or reward earned then closed, or it stays until the close control (CloseTestAd).
//   Once shown the object is spent: a later show raises show-failed, a later load fails to load; make a
//   new object for the next ad.
// - Showing an ad that is not ready, or shown already, or while another is on the screen, raises
//   show-failed; the viewer FailToShow makes a ready ad fail to show (and spends it).
// - A banner view is on the screen while it is shown and holds a loaded ad (banners()); Hide takes it
//   off, Show puts it back, Destroy removes it for good.
// - After Destroy an object raises no event, even for answers already on their way, and its
//   operations do nothing. Destroying (or dropping) an object waits for an event being raised for it.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "sdk/admob/EventArgs.h"
#include "sdk/admob/LibraryRecords.h"
#include "sdk/admob/MobileAdsSettings.h"

namespace engine {
class World;
}

namespace GoogleMobileAds::Api {

namespace detail {
class Library;
}

class MobileAds {
 public:
  MobileAds();
  ~MobileAds();
  MobileAds(const MobileAds&) = delete;
  MobileAds& operator=(const MobileAds&) = delete;

  /// The World's library, made on first use.
  static MobileAds& Of(engine::World& world);

  /// Starts the library; onComplete is called on the library's thread once it has started.
  void Initialize(std::function<void(const InitializationStatus&)> onComplete);
  /// How many times Initialize was called.
  int initializeCount() const;

  /// Replaces every setting (applies to requests and shows made from now on).
  void Configure(const MobileAdsSettings& settings);
  MobileAdsSettings& settings();

  /// Every request received, oldest first.
  std::vector<RecordedRequest> requests() const;
  void ClearRequests();
  /// The full-screen test ad on the screen; none when the screen is free.
  std::optional<ShownAd> shownAd() const;
  /// The banners on the screen, oldest first.
  std::vector<ShownBanner> banners() const;
  /// The test ad's close control; watchedToEnd pays a rewarded ad before it closes. Nothing when none is shown.
  void CloseTestAd(bool watchedToEnd);
  /// A tap on the full-screen test ad: the viewer leaves the application. False when none is shown.
  bool TapTestAd();

  /// Waits until every answer due by now has been raised (never call it from an event handler).
  void Settle();
  /// Makes every answer still on its way arrive now and waits until all have been raised.
  void AnswerNow();

  const std::shared_ptr<detail::Library>& library() const { return library_; }

 private:
  std::shared_ptr<detail::Library> library_;
};

}  // namespace GoogleMobileAds::Api
