#pragma once
// What the desktop library lets a test or the window read back: the requests sent, the full-screen test
// ad on the screen and the banner showing.
#include <string>

#include "sdk/unity_ads/BannerPosition.h"

namespace UnityEngine::Advertisements {

/// One request the network received.
struct RecordedRequest {
  std::string placementId;
  bool banner = false;
};

/// The full-screen "test ad" of a placement, with its close control.
struct ShownAd {
  std::string placementId;
};

/// The banner on the screen.
struct ShownBanner {
  std::string placementId;
  BannerPosition position;
};

}  // namespace UnityEngine::Advertisements
