#pragma once
// What every Unity Ads adapter shares: the first one initialised starts the library with the game id and
// hands it the consent; the consent metadata itself; the placement ids read from the configuration.
#include <string>

#include "mediation/NetworkType.h"

namespace engine {
class World;
}

namespace Korvane::Adpater::UnityAds {

/// Starts the World's library with appId and hands it the consent, unless it has started already.
void StartUnityAds(engine::World& world, const std::string& appId, Base::NetworkType::Consent consent);
/// Hands the library "gdpr" with "consent" = "true" (Granted) or "false" (Revoked); nothing for Default.
void HandConsent(engine::World& world, Base::NetworkType::Consent consent);
/// The configuration's Unity Ads ids (the defaults when there is no configuration).
const KorvaneAdsData::UnityAdsIDs& UnityIds(engine::World& world);

}  // namespace Korvane::Adpater::UnityAds
