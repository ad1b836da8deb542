/*
 * Fills the class table with one factory for each Unity Ads adapter, keyed by a full name joined
 * from the namespace and the class name. No adapter is made here; that happens when a factory is
 * called with a World.
 */
#include "adapters/unity_ads/UnityAdsClasses.h"

#include "adapters/unity_ads/UnityBanner.h"
#include "adapters/unity_ads/UnityInterstitial.h"
#include "adapters/unity_ads/UnityRewarded.h"
#include "mediation/AdapterClasses.h"
#include "mediation/KorvaneAdsData.h"
#include "mediation/Validator.h"

namespace Korvane::Adpater::UnityAds {
namespace {

template <class T>
void Add(Base::AdapterClasses& classes, std::string_view className) {
  std::string ns = KorvaneAdsData::AdapterNamespace(KorvaneAdsData::_namespaceAdaptersUnityAds);
  // The stated return type converts each unique_ptr<T> to the base pointer, so the factories share
  // one signature.
  classes.Add(Base::Validator::FullName(ns, className),
              [](engine::World& world) -> std::unique_ptr<Base::AdNetwork> { return std::make_unique<T>(world); });
}

}  // namespace

void RegisterUnityAdsClasses(Base::AdapterClasses& classes) {
  Add<UnityInterstitial>(classes, KorvaneAdsData::_unityInterstitialClassName);
  Add<UnityRewarded>(classes, KorvaneAdsData::_unityAdsRewardedClassName);
  Add<UnityBanner>(classes, KorvaneAdsData::_unityBannerClassName);
}

}  // namespace Korvane::Adpater::UnityAds
