/*
 * Requests and shows interstitials for one Unity Ads placement, which Initialize takes from the
 * configuration. While the placement is empty, LoadAd and ShowAd do nothing.
 */
#include "adapters/unity_ads/UnityInterstitial.h"

#include "adapters/unity_ads/UnityAdsStart.h"
#include "mediation/Logs.h"
#include "sdk/unity_ads/Advertisement.h"

namespace Korvane::Adpater::UnityAds {

using Logger::Logs;
using Logger::LogType;
using UnityEngine::Advertisements::Advertisement;

void UnityInterstitial::Initialize(const std::string&, const std::string& appId, Consent consent) {
  StartUnityAds(world(), appId, consent);
  placementID = UnityIds(world()).InterstitialPlacementID;
}

void UnityInterstitial::SetConsent(Consent consent) { HandConsent(world(), consent); }

void UnityInterstitial::LoadAd() {
  if (!placementID.empty()) Advertisement::Of(world()).Load(placementID);
}

bool UnityInterstitial::isAdLoaded() {
  // The emptiness test comes first, so the library is not asked about an empty placement.
  bool ready = !placementID.empty() && Advertisement::Of(world()).IsReady(placementID);
  Logs::ShowLog(ready ? "Unity Ads Interstitial Loaded" : "Unity Ads Interstitial not Loaded", LogType::Info);
  return ready;
}

void UnityInterstitial::ShowAd() {
  // Asks through isAdLoaded, so each show attempt also writes a readiness line; when not ready,
  // that line is the only trace.
  if (isAdLoaded()) Advertisement::Of(world()).Show(placementID);
}

}  // namespace Korvane::Adpater::UnityAds
