#pragma once
// How the desktop library's simulated network and its headless viewer behave; a test or the runner's
// settings choose.
#include <map>
#include <string>

#include "sdk/simulation/NetworkBehaviour.h"

namespace AudienceNetwork {

using AdSimulation::Delivery;
using AdSimulation::NetworkBehaviour;

/// What the viewer of a shown interstitial or rewarded video does.
enum class Viewer {
  Close,       // closes it at once: a rewarded video is not watched to its end
  WatchToEnd,  // watches it to the end (the server-side check runs), then closes it
  FailToShow,  // the ad cannot be shown: Show answers false and the ad is gone
  Stay,        // it stays on the screen until the close control (AudienceNetworkAds::CloseTestAd)
};

/// What the network's server-side reward check reports for a rewarded video watched to its end.
enum class ServerSideCheck { Succeed, Fail, None };

struct AudienceNetworkSettings {
  /// The answer for placements without one of their own.
  NetworkBehaviour network;
  /// Answers by placement id.
  std::map<std::string, NetworkBehaviour> placements;
  Viewer viewer = Viewer::WatchToEnd;
  ServerSideCheck serverSideCheck = ServerSideCheck::Succeed;
  Delivery delivery = Delivery::OwnThread;

  /// The answer for one placement.
  const NetworkBehaviour& For(const std::string& placementId) const {
    return AdSimulation::BehaviourFor(placements, network, placementId);
  }
};

}  // namespace AudienceNetwork
