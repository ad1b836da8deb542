/*
 * Finds the mediation for a host and logs an error under the host's name if there is none; callers
 * must still handle null.
 */
#include "hosts/HostMediation.h"

#include "core/Log.h"
#include "mediation/KorvaneAdsMediation.h"

namespace Korvane {

KorvaneAdsMediation* HostMediation(const char* host) {
  KorvaneAdsMediation* mediation = KorvaneAdsMediation::Instance();
  if (!mediation)
    engine::Log::Errorf("{}: no KorvaneAdsMediation in the World; put its object in the first scene", host);
  return mediation;
}

}  // namespace Korvane
