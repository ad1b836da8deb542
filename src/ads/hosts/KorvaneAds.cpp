/*
 * Looks the mediation up once and makes both calls on it; a null result ends the start.
 */
#include "hosts/KorvaneAds.h"

#include "hosts/HostMediation.h"
#include "mediation/KorvaneAdsMediation.h"

namespace Korvane {

void KorvaneAds::Start() {
  KorvaneAdsMediation* mediation = HostMediation("KorvaneAds");
  if (!mediation) return;
  mediation->Initialize();
  mediation->LoadAds();
}

}  // namespace Korvane
