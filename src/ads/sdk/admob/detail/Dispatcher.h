#pragma once
// The library's own thread: the simulated networks' shared dispatcher.
#include "sdk/simulation/Dispatcher.h"

namespace GoogleMobileAds::Api::detail {

using Dispatcher = AdSimulation::Dispatcher;

}  // namespace GoogleMobileAds::Api::detail
