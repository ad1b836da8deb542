#pragma once
// The desktop build of the Audience Network client library: the same objects, operations and callbacks
// as the phone library, over a simulated network whose answers a test or the runner's settings choose
// (AudienceNetworkSettings). One library per World.
//
// Rules:
// - Operations are called on the main thread. Callbacks are raised on the library's own thread, in the
//   order things happen (with Delivery::Inline, on the caller's thread before the operation returns).
// - A load sends one request (requests()); its answer comes after the placement's delay: did load, or
//   did fail with the network's error text. A load on an object holding a ready ad keeps that ad (no
//   request, no callback); a load while one is under way is ignored; a load while the ad is on the
//   screen fails with an error.
// - Showing a ready interstitial or rewarded video puts the full-screen test ad on the screen
//   (shownAd()) and logs an impression; the viewer (AudienceNetworkSettings::viewer) decides the rest:
//   closed at once, watched to the end (a rewarded video then reports the server-side check) and
//   closed, or left until the close control (CloseTestAd). Once closed the object is empty again and
//   loads the next ad. Show answers false, showing nothing, when no ad is ready, when another is on
//   the screen, or for the viewer FailToShow (the ad is then gone).
// - A banner view is shown at the place given once it holds an ad (banners() records the place as given
//   and the part drawn, clipped to the screen); its first show logs an impression; Dispose removes it.
// - The screen is measured in density-independent points: the device's pixels × 160 / its dots per inch.
// - After Dispose an object raises no callback, even for answers already on their way.
#include <memory>
#include <optional>
#include <vector>

#include "sdk/audience_network/AudienceNetworkSettings.h"
#include "sdk/audience_network/LibraryRecords.h"

namespace engine {
class World;
}

namespace AudienceNetwork {

namespace detail {
class Library;
}

class AudienceNetworkAds {
 public:
  AudienceNetworkAds();
  ~AudienceNetworkAds();
  AudienceNetworkAds(const AudienceNetworkAds&) = delete;
  AudienceNetworkAds& operator=(const AudienceNetworkAds&) = delete;

  /// The World's library, made on first use; its screen follows the World's device screen.
  static AudienceNetworkAds& Of(engine::World& world);

  /// Whether Initialize has been called.
  bool IsInitialized() const;
  /// Starts the library.
  void Initialize();
  /// How many times Initialize was called.
  int initializeCount() const;

  /// Replaces every setting (applies to requests and shows made from now on).
  void Configure(const AudienceNetworkSettings& settings);
  AudienceNetworkSettings& settings();

  /// The screen's width and height in the library's units.
  double ScreenWidth() const;
  double ScreenHeight() const;

  /// Every request received, oldest first.
  std::vector<RecordedRequest> requests() const;
  void ClearRequests();
  /// The full-screen test ad on the screen; none when the screen is free.
  std::optional<ShownAd> shownAd() const;
  /// The banners on the screen, oldest first.
  std::vector<ShownBanner> banners() const;
  /// The test ad's close control; watchedToEnd lets a rewarded video finish first. Nothing when none is shown.
  void CloseTestAd(bool watchedToEnd);
  /// A tap on the full-screen test ad: a click. False when none is shown.
  bool TapTestAd();
  /// A tap on the newest banner on the screen: a click. False when none is shown.
  bool TapBanner();

  /// Waits until every answer due by now has been raised (never call it from a callback).
  void Settle();
  /// Makes every answer still on its way arrive now and waits until all have been raised.
  void AnswerNow();

  const std::shared_ptr<detail::Library>& library() const { return library_; }

 private:
  std::shared_ptr<detail::Library> library_;
};

}  // namespace AudienceNetwork
