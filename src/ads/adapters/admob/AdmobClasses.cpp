/*
 * Registers one factory per AdMob adapter in the table it is given, keyed by full class name, so
 * that an adapter can be picked by a name at run time; no adapter is built during registration.
 */
#include "adapters/admob/AdmobClasses.h"

#include "adapters/admob/AdmobBanner.h"
#include "adapters/admob/AdmobInterstitial.h"
#include "adapters/admob/AdmobNativeAd.h"
#include "adapters/admob/AdmobRewarded.h"
#include "mediation/AdapterClasses.h"
#include "mediation/KorvaneAdsData.h"
#include "mediation/Validator.h"

namespace Korvane::Adpater::Admob {
namespace {

// T is fixed at compile time and the lambda captures nothing, so each entry outlives this call
// without holding a reference to it.
template <class T>
void Add(Base::AdapterClasses& classes, std::string_view className) {
  std::string ns = KorvaneAdsData::AdapterNamespace(KorvaneAdsData::_namespaceAdaptersAdmob);
  classes.Add(Base::Validator::FullName(ns, className),
              [](engine::World& world) -> std::unique_ptr<Base::AdNetwork> { return std::make_unique<T>(world); });
}

}  // namespace

void RegisterAdmobClasses(Base::AdapterClasses& classes) {
  Add<AdmobInterstitial>(classes, KorvaneAdsData::_admobInterstitialClassName);
  Add<AdmobRewarded>(classes, KorvaneAdsData::_admobRewardedClassName);
  Add<AdmobBanner>(classes, KorvaneAdsData::_admobBannerClassName);
  Add<AdmobNativeAd>(classes, KorvaneAdsData::_admobNativeAdClassName);
}

}  // namespace Korvane::Adpater::Admob
