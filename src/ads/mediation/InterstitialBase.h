#pragma once
// What the mediation asks of a network's interstitial adapter.
#include <string>
#include <string_view>

#include "mediation/AdNetwork.h"
#include "mediation/NetworkType.h"

namespace Korvane::Base {

class InterstitialBase : public AdNetwork {
 public:
  static constexpr std::string_view baseName = "InterstitialBase";
  /// Starts the network for this ad unit (appId is for networks with one application id); called once.
  virtual void Initialize(const std::string& id, const std::string& appId, NetworkType::Consent consent) = 0;
  /// Asks the network for an ad; the answer comes later.
  virtual void LoadAd() = 0;
  /// Shows the ready ad; nothing when none is ready.
  virtual void ShowAd() = 0;
  /// Whether an ad is ready to be shown.
  virtual bool isAdLoaded() = 0;

 protected:
  using AdNetwork::AdNetwork;
};

}  // namespace Korvane::Base
