#pragma once
// How the desktop library's simulated network and its headless viewer behave; a test or the runner's
// settings choose.
#include <map>
#include <string>

namespace GoogleMobileAds::Api {

/// What the viewer of a shown interstitial or rewarded ad does.
enum class Viewer {
  Close,          // closes it at once: a rewarded ad pays nothing
  WatchToReward,  // watches to the end (a rewarded ad pays), then closes it
  FailToShow,     // the ad cannot be shown: the show-failed event
  Stay,           // it stays on screen until the close control (MobileAds::CloseTestAd), as in the window
};

/// On which thread the events are raised.
enum class Delivery {
  OwnThread,  // the library's own thread, as on a phone
  Inline,     // the caller's thread, before the operation returns (load delays do not apply)
};

/// The network's answer to the requests of one ad unit.
struct NetworkBehaviour {
  /// Whether a request is filled; unfilled requests fail to load with error.
  bool fill = true;
  std::string error = "No fill.";
  /// Real seconds before the answer arrives [Limit: >= 0].
  double loadDelaySeconds = 0;
};

/// The content of every native ad the network serves.
struct NativeAdAssets {
  std::string iconTexture = "admob/native_icon";
  std::string adChoicesTexture = "admob/adchoices";
  std::string headline = "Test Ad: Google Native Ad";
  std::string callToAction = "Install";
};

struct MobileAdsSettings {
  /// The answer for ad units without one of their own.
  NetworkBehaviour network;
  /// Answers by ad-unit id.
  std::map<std::string, NetworkBehaviour> adUnits;
  Viewer viewer = Viewer::WatchToReward;
  Delivery delivery = Delivery::OwnThread;
  NativeAdAssets nativeAd;
  /// The reward a finished rewarded ad pays.
  std::string rewardType = "coins";
  double rewardAmount = 1;

  /// The answer for one ad unit.
  const NetworkBehaviour& For(const std::string& adUnitId) const {
    auto it = adUnits.find(adUnitId);
    return it == adUnits.end() ? network : it->second;
  }
};

}  // namespace GoogleMobileAds::Api
