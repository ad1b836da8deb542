#pragma once
// How the desktop library's simulated network and its headless viewer behave; a test or the runner's
// settings choose.
#include <map>
#include <string>

#include "sdk/simulation/NetworkBehaviour.h"

namespace UnityEngine::Advertisements {

using AdSimulation::Delivery;
using AdSimulation::NetworkBehaviour;

/// What the viewer of a shown ad does.
enum class Viewer {
  Finish,  // watches it to the end: finished
  Skip,    // skips it: skipped
  Fail,    // it cannot be shown: an error, then failed
  Stay,    // it stays on the screen until the close control (Advertisement::CloseTestAd)
};

struct UnityAdsSettings {
  /// The answer for placements without one of their own.
  NetworkBehaviour network;
  /// Answers by placement id.
  std::map<std::string, NetworkBehaviour> placements;
  Viewer viewer = Viewer::Finish;
  Delivery delivery = Delivery::OwnThread;

  /// The answer for one placement.
  const NetworkBehaviour& For(const std::string& placementId) const {
    return AdSimulation::BehaviourFor(placements, network, placementId);
  }
};

}  // namespace UnityEngine::Advertisements
