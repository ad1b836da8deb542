#pragma once
// What the desktop library lets a test or the window read back: the requests sent, the full-screen test
// ad on screen and the banners showing.
#include <map>
#include <string>

#include "sdk/admob/AdPosition.h"
#include "sdk/admob/AdSize.h"

namespace GoogleMobileAds::Api {

enum class AdFormat { Interstitial, Rewarded, Banner, Native };

/// One request the network received, with its extras.
struct RecordedRequest {
  AdFormat format;
  std::string adUnitId;
  std::map<std::string, std::string> extras;
};

/// The full-screen "test ad" with its close control.
struct ShownAd {
  AdFormat format;
  std::string adUnitId;
};

/// A banner on screen.
struct ShownBanner {
  std::string adUnitId;
  AdSize size;
  AdPosition position;
};

}  // namespace GoogleMobileAds::Api
