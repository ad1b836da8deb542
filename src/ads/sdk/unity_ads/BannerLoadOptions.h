#pragma once
// The callbacks of one banner load: loaded, or failed with a message. The library keeps the options it
// was given and calls what they hold when the answer comes, on its own thread.
#include <string>

#include "sdk/simulation/Delegate.h"

namespace UnityEngine::Advertisements {

struct BannerLoadOptions {
  AdSimulation::Delegate<> loadCallback;
  AdSimulation::Delegate<std::string> errorCallback;
};

}  // namespace UnityEngine::Advertisements
