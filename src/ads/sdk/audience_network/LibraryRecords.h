#pragma once
// What the desktop library lets a test or the window read back: the requests sent, the full-screen test
// ad on the screen and the banners showing.
#include <string>

namespace AudienceNetwork {

enum class AdFormat { Interstitial, RewardedVideo, Banner };

/// One request the network received.
struct RecordedRequest {
  AdFormat format;
  std::string placementId;
};

/// The full-screen "test ad" with its close control.
struct ShownAd {
  AdFormat format;
  std::string placementId;
};

/// A banner on the screen: where it was asked to go, in the library's units, and where its view is drawn,
/// moved inside the screen (and no wider than it) when the x it was given would put part of it outside.
struct ShownBanner {
  std::string placementId;
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  double drawnX = 0;
  double drawnWidth = 0;
};

}  // namespace AudienceNetwork
