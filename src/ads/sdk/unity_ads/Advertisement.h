#pragma once
// The desktop build of the Unity Ads client library: the same operations and callbacks as the phone
// library, over a simulated network whose answers a test or the runner's settings choose
// (UnityAdsSettings). One library per World.
//
// Rules:
// - Operations are called on the main thread. Listener and banner callbacks are raised on the library's
//   own thread, in the order things happen (with Delivery::Inline, on the caller's thread before the
//   operation returns). Every listener hears every placement.
// - Initialize starts the library at once: isInitialized() is true from then on. Metadata handed over is
//   kept (metaDataHandedOver()).
// - Load sends one request for the placement (requests()); its answer comes after the placement's
//   delay: ready, or an error. A ready placement is kept (no request, no callback); a load under way
//   gets one answer; a load before Initialize is an error.
// - Showing a ready placement uses its ad up (the placement loads again for the next one), puts the
//   full-screen test ad on the screen (shownAd()) and raises started; the viewer (UnityAdsSettings::
//   viewer) finishes or skips it, or leaves it until the close control (CloseTestAd). Showing a
//   placement that is not ready, while another ad is on the screen, or for the viewer Fail raises an
//   error and then finished with Failed.
// - The banner: Load keeps the newest load options for the answer; Show shows a loaded banner at the
//   position set and raises its show callback; Hide raises the hide callback of a banner on the screen,
//   and with destroy drops the banner (a load under way still answers).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/unity_ads/Banner.h"
#include "sdk/unity_ads/IUnityAdsListener.h"
#include "sdk/unity_ads/LibraryRecords.h"
#include "sdk/unity_ads/MetaData.h"
#include "sdk/unity_ads/UnityAdsSettings.h"

namespace engine {
class World;
}

namespace UnityEngine::Advertisements {

class Advertisement {
 public:
  Advertisement();
  ~Advertisement();
  Advertisement(const Advertisement&) = delete;
  Advertisement& operator=(const Advertisement&) = delete;

  /// The World's library, made on first use.
  static Advertisement& Of(engine::World& world);

  /// Whether the library has been started.
  bool isInitialized() const;
  /// Starts the library with the game id.
  void Initialize(const std::string& gameId, bool testMode = false);
  /// Hands the library a metadata category.
  void SetMetaData(const MetaData& metaData);
  /// Adds a listener; it hears every placement from now on.
  void AddListener(std::shared_ptr<IUnityAdsListener> listener);
  void RemoveListener(const std::shared_ptr<IUnityAdsListener>& listener);
  /// Whether the placement has an ad ready.
  bool IsReady(const std::string& placementId) const;
  /// Asks for the placement's ad.
  void Load(const std::string& placementId);
  /// Shows the placement's ready ad.
  void Show(const std::string& placementId);
  Advertisements::Banner& Banner() { return banner_; }

  /// Replaces every setting (applies to requests and shows made from now on).
  void Configure(const UnityAdsSettings& settings);
  UnityAdsSettings& settings();
  /// How many times Initialize was called, and the game id and test mode of the last call.
  int initializeCount() const;
  std::string gameId() const;
  bool testMode() const;
  /// Every metadata category handed over, oldest first.
  std::vector<MetaData> metaDataHandedOver() const;
  /// Listeners added and not removed.
  int listenerCount() const;
  /// Every request received, oldest first.
  std::vector<RecordedRequest> requests() const;
  void ClearRequests();
  /// The full-screen test ad on the screen; none when the screen is free.
  std::optional<ShownAd> shownAd() const;
  /// The banner on the screen; none when none shows.
  std::optional<ShownBanner> banner() const;
  /// The test ad's close control, ending it with the result. Nothing when none is shown.
  void CloseTestAd(ShowResult result);
  /// A tap on the banner on the screen: its click callback. False when none shows.
  bool TapBanner();

  /// Waits until every answer due by now has been raised (never call it from a callback).
  void Settle();
  /// Makes every answer still on its way arrive now and waits until all have been raised.
  void AnswerNow();

 private:
  std::shared_ptr<detail::Library> library_;
  Advertisements::Banner banner_;
};

}  // namespace UnityEngine::Advertisements
