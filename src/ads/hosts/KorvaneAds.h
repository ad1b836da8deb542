#pragma once
// Starts the mediation on demand: once, before its first frame, it initialises the mediation and loads
// ads. With the configuration's Init at Auto the mediation has started itself and this start changes
// nothing more than a load.
#include "core/Component.h"

namespace Korvane {

class KorvaneAds : public engine::Component {
 protected:
  void Start() override;
};

}  // namespace Korvane
