#pragma once
// What every library object shares with the answers queued for it (see AdSimulation::AdObjectState).
#include "sdk/simulation/AdObjectState.h"

namespace GoogleMobileAds::Api::detail {

using AdObjectState = AdSimulation::AdObjectState;

}  // namespace GoogleMobileAds::Api::detail
