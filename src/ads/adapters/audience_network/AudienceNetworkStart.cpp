/*
 * Holds the start and the object lookup that the Audience Network adapters call from Initialize.
 * The start can be repeated: once the library reports itself initialised, later adapters pass
 * through without effect.
 */
#include "adapters/audience_network/AudienceNetworkStart.h"

#include "mediation/KorvaneAdsMediation.h"
#include "sdk/audience_network/AudienceNetworkAds.h"

namespace Korvane::Adpater::AudienceNetwork {

void StartAudienceNetwork(engine::World& world) {
  ::AudienceNetwork::AudienceNetworkAds& ads = ::AudienceNetwork::AudienceNetworkAds::Of(world);
  if (!ads.IsInitialized()) ads.Initialize();
}

engine::GameObject* MediationObject(engine::World& world) {
  KorvaneAdsMediation* mediation = KorvaneAdsMediation::Instance(world);
  return mediation ? &mediation->gameObject() : nullptr;
}

}  // namespace Korvane::Adpater::AudienceNetwork
