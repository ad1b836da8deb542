#pragma once
// The callbacks of a shown banner: shown, hidden, clicked. The library keeps the options it was given
// and calls what they hold, on its own thread.
#include "sdk/simulation/Delegate.h"

namespace UnityEngine::Advertisements {

struct BannerOptions {
  AdSimulation::Delegate<> showCallback;
  AdSimulation::Delegate<> hideCallback;
  AdSimulation::Delegate<> clickCallback;
};

}  // namespace UnityEngine::Advertisements
