/*
 * Connects the ad behaviours to the engine by name. RegisterAdTypes gives the type registry a
 * string for each behaviour, along with member pointers for the fields and methods that data may
 * use, and for four of the hosts a check function. RegisterAdChecks is separate: it hooks the ad
 * sequence reader's check into the asset check under the sequence's database name. Neither
 * function creates a behaviour or loads an ad.
 */
#include "AdTypes.h"

#include <string>

#include "hosts/HostChecks.h"
#include "hosts/IconAd.h"
#include "hosts/IconPromotions.h"
#include "hosts/KorvaneAds.h"
#include "hosts/NativeAd.h"
#include "hosts/Test.h"
#include "mediation/AdSequence.h"
#include "mediation/AdSequenceReader.h"
#include "mediation/KorvaneAdsMediation.h"
#include "scene/AssetCheck.h"
#include "scene/TypeRegistry.h"

namespace Korvane {

// The strings are what data refers to. Renaming a C++ member without updating its pointer fails to
// compile, but changing a string compiles and leaves existing data with a name that no longer
// matches.
void RegisterAdTypes(engine::TypeRegistry& registry) {
  // Exposes methods only: no field can be set from data, and no check is attached.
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
  // The key is SequenceIndex here but SequenceID on NativeAd, so entries cannot be copied between
  // the two unchanged.
  registry.Register<IconAd>("IconAd")
      .Field("SequenceIndex", &IconAd::SequenceIndex)
      .Method("ShowIconAd", &IconAd::ShowIconAd)
      .Method("HideIconAd", &IconAd::HideIconAd)
      .Validate(&CheckIconAd);
  registry.Register<NativeAd>("NativeAd")
      .Field("SequenceID", &NativeAd::SequenceID)
      .Field("RegisterObject", &NativeAd::RegisterObject)
      .Field("adIcon", &NativeAd::adIcon)
      .Field("adChoices", &NativeAd::adChoices)
      .Field("adHeadline", &NativeAd::adHeadline)
      .Field("adCallToAction", &NativeAd::adCallToAction)
      .Method("ShowNativeAd", &NativeAd::ShowNativeAd)
      .Method("HideNativeAd", &NativeAd::HideNativeAd)
      .Validate(&CheckNativeAd);
  // Registered by name alone, so it can be placed but offers no fields or methods to bind.
  registry.Register<KorvaneAds>("KorvaneAds");
  registry.Register<IconPromotions>("IconPromotions")
      .Field("time_to_change", &IconPromotions::time_to_change)
      .Field("icon_sprite", &IconPromotions::icon_sprite)
      .Field("icons", &IconPromotions::icons)
      .Field("urls", &IconPromotions::urls)
      .Method("urls_btn_clicked", &IconPromotions::urls_btn_clicked)
      .Validate(&CheckIconPromotions);
  registry.Register<Test>("Test")
      .Field("rewardedButton", &Test::rewardedButton)
      .Field("iconAd", &Test::iconAd)
      .Field("nativeAd", &Test::nativeAd)
      .Method("GrantConsent", &Test::GrantConsent)
      .Method("RevokeConsent", &Test::RevokeConsent)
      .Method("InitializeKorvane", &Test::InitializeKorvane)
      .Method("UpdateSequenceID", &Test::UpdateSequenceID)
      .Method("LoadAds", &Test::LoadAds)
      .Method("HideBanner", &Test::HideBanner)
      .Method("ShowAds", &Test::ShowAds)
      .Method("ShowRewardedAds", &Test::ShowRewardedAds)
      .Method("ShowBanner", &Test::ShowBanner)
      .Method("ShowIconAd", &Test::ShowIconAd)
      .Method("HideIconAd", &Test::HideIconAd)
      .Method("ShowNativeAd", &Test::ShowNativeAd)
      .Method("HideNativeAd", &Test::HideNativeAd)
      .Method("OnRewardedAdLoaded", &Test::OnRewardedAdLoaded)
      .Method("OnRewardedCompleted", &Test::OnRewardedCompleted)
      .Validate(&CheckTest);
}

void RegisterAdChecks() {
  // The app may register more than once; the check must run once per file.
  static const bool added = [] {
    // As the initialiser of a local static, this runs on the first call only, even if several
    // threads arrive together; later calls fall straight through. If it threw, the static would
    // stay uninitialised and the next call would try again.
    engine::AddResourceCheck(std::string(SO::AdSequence::databaseName), &SO::AdSequenceReader::Check);
    return true;
  }();
  (void)added;
}

}  // namespace Korvane
