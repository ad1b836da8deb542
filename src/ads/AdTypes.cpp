#include "AdTypes.h"

#include <string>

#include "mediation/AdSequence.h"
#include "mediation/AdSequenceReader.h"
#include "mediation/KorvaneAdsMediation.h"
#include "scene/AssetCheck.h"
#include "scene/TypeRegistry.h"

namespace Korvane {

void RegisterAdTypes(engine::TypeRegistry& registry) {
  registry.Register<KorvaneAdsMediation>("KorvaneAdsMediation")
      .Method("Initialize", &KorvaneAdsMediation::Initialize)
      .Method("GrantConsent", &KorvaneAdsMediation::GrantConsent)
      .Method("RevokeConsent", &KorvaneAdsMediation::RevokeConsent)
      .Method("DefaultConsent", &KorvaneAdsMediation::DefaultConsent)
      .Method("LoadAds", &KorvaneAdsMediation::LoadAds)
      .Method("ShowBanner", &KorvaneAdsMediation::ShowBanner)
      .Method("HideBanner", &KorvaneAdsMediation::HideBanner)
      .Method("ShowInterstitialAd", &KorvaneAdsMediation::ShowInterstitialAd)
      .Method("ShowRewardedAd", &KorvaneAdsMediation::ShowRewardedAd)
      .Method("HideNativeAd", &KorvaneAdsMediation::HideNativeAd);
}

void RegisterAdChecks() {
  // The app may register more than once; the check must run once per file.
  static const bool added = [] {
    engine::AddResourceCheck(std::string(SO::AdSequence::databaseName), &SO::AdSequenceReader::Check);
    return true;
  }();
  (void)added;
}

}  // namespace Korvane
