/*
 * Turns an ad-type number into the id strings held in the current configuration, and starts the
 * registry build. Each look-up reads the configuration afresh, so a changed id shows at the next
 * call.
 */
#include "mediation/KorvaneAdsData.h"

#include "core/World.h"
#include "mediation/AdSequence.h"
#include "mediation/Logs.h"
#include "mediation/NetworkInitialization.h"

namespace Korvane {

std::string KorvaneAdsData::AdapterNamespace(std::string_view network) {
  return std::string(_namespace) + "." + std::string(_namespaceAdapters) + "." + std::string(network);
}

// A missing configuration and a number without an id both give an empty string, so the result
// alone does not tell them apart. For example, 12 gives the Audience Network rewarded id, while 11
// gives an empty string.
std::string KorvaneAdsData::IdOf(int adType) {
  const SO::AdSequence* config = SO::AdSequence::Instance();
  if (!config) return {};
  const AdIds& ids = config->adIds;
  switch (adType) {
    case 0: return ids.admobIds.Interstitial;
    case 2: return ids.audienceNetworkIds.Interstitial;
    case 10: return ids.admobIds.RewardedVideo;
    case 12: return ids.audienceNetworkIds.RewardedVideo;
    case 20: return ids.admobIds.Banner;
    case 22: return ids.audienceNetworkIds.Banner;
    case 30: return ids.admobIds.Native;
    default: return {};
  }
}

std::string KorvaneAdsData::AppIdOf(int adType) {
  const SO::AdSequence* config = SO::AdSequence::Instance();
  if (!config) return {};
  switch (adType) {
    case 1:
    case 11:
    case 21: return config->adIds.unityAdsIds.AppId;
    default: return {};
  }
}

void KorvaneAdsData::InitializeAdNetworks(const std::function<void()>& OnComplete) {
  // Built a second time, the registry keeps its adapters; the caller still goes on with a whole registry.
  if (Base::NetworkInitialization::Build(engine::World::Current()))
    Logger::Logs::ShowLog("InitializeAdNetworks Initialized", Logger::LogType::Info);
  // Runs before this function returns, whether or not the registry was built by this call.
  if (OnComplete) OnComplete();
}

}  // namespace Korvane
