#pragma once
// The arguments the library's events carry.
#include <memory>
#include <string>

namespace GoogleMobileAds::Api {

class UnifiedNativeAd;

struct EventArgs {};

struct AdFailedToLoadEventArgs {
  std::string Message;
};

struct AdErrorEventArgs {
  std::string Message;
};

/// The reward a rewarded ad pays.
struct Reward {
  std::string Type;
  double Amount = 0;
};

struct UnifiedNativeAdEventArgs {
  std::shared_ptr<UnifiedNativeAd> nativeAd;
};

/// What the start reports; the desktop library is always ready.
struct InitializationStatus {
  bool ready = true;
};

}  // namespace GoogleMobileAds::Api
