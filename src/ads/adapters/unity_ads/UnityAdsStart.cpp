/*
 * Holds the start, the consent and the id lookup shared by the Unity Ads adapters. A start
 * initialises the library first and then passes the consent on as metadata; a later change goes
 * directly through HandConsent, which does not ask whether the library has started.
 */
#include "adapters/unity_ads/UnityAdsStart.h"

#include "mediation/AdSequence.h"
#include "sdk/unity_ads/Advertisement.h"

namespace Korvane::Adpater::UnityAds {

using Advertisement = UnityEngine::Advertisements::Advertisement;
using Base::NetworkType;

void StartUnityAds(engine::World& world, const std::string& appId, NetworkType::Consent consent) {
  Advertisement& ads = Advertisement::Of(world);
  if (ads.isInitialized()) return;  // started by another adapter: the consent went with that start
  ads.Initialize(appId);
  HandConsent(world, consent);
}

void HandConsent(engine::World& world, NetworkType::Consent consent) {
  if (consent == NetworkType::Consent::Default) return;
  UnityEngine::Advertisements::MetaData gdpr("gdpr");
  gdpr.Set("consent", consent == NetworkType::Consent::Granted ? "true" : "false");
  Advertisement::Of(world).SetMetaData(gdpr);
}

const KorvaneAdsData::UnityAdsIDs& UnityIds(engine::World& world) {
  // Static because a reference is returned: without a configuration callers hold this object after
  // the call has ended.
  static const KorvaneAdsData::UnityAdsIDs defaults;
  SO::AdSequence* config = SO::AdSequence::Instance(world);
  return config ? config->adIds.unityAdsIds : defaults;
}

}  // namespace Korvane::Adpater::UnityAds
