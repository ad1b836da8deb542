#pragma once
// What the mediation asks of a network's banner adapter. Each adapter also maps the configuration's size
// and position to its own library's values (GetAdSize, GetAdPosition); those return the library's types,
// so they are the adapter's own functions rather than members of this base.
#include <string>
#include <string_view>

#include "mediation/AdNetwork.h"
#include "mediation/NetworkType.h"

namespace Korvane::Base {

class BannerBase : public AdNetwork {
 public:
  static constexpr std::string_view baseName = "BannerBase";
  /// Starts the network for this ad unit; called once.
  virtual void Initialize(const std::string& id, const std::string& appId, NetworkType::Consent consent) = 0;
  /// Requests a banner of that size at that position; it shows itself once loaded.
  virtual void LoadAd(NetworkType::BannerSize bannerSize, NetworkType::BannerPosition bannerPosition) = 0;
  /// Takes the banner off the screen; nothing when none is there.
  virtual void HideAd() = 0;
  /// The screen changed size or turned: a banner the adapter placed itself is placed again by its rule.
  /// Nothing for libraries that keep a banner at its position themselves.
  virtual void ScreenChanged() {}

 protected:
  using AdNetwork::AdNetwork;
};

}  // namespace Korvane::Base
