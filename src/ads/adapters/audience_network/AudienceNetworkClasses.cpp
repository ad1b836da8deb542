/*
 * Makes the Audience Network adapters available by name, by adding to the caller's table a factory
 * for each of three kinds: interstitial, rewarded and banner.
 */
#include "adapters/audience_network/AudienceNetworkClasses.h"

#include "adapters/audience_network/AudienceNetworkBanner.h"
#include "adapters/audience_network/AudienceNetworkInterstitial.h"
#include "adapters/audience_network/AudienceNetworkRewarded.h"
#include "mediation/AdapterClasses.h"
#include "mediation/KorvaneAdsData.h"
#include "mediation/Validator.h"

namespace Korvane::Adpater::AudienceNetwork {
namespace {

// T must derive from Base::AdNetwork and be constructible from a World, or the lambda does not
// compile.
template <class T>
void Add(Base::AdapterClasses& classes, std::string_view className) {
  std::string ns = KorvaneAdsData::AdapterNamespace(KorvaneAdsData::_namespaceAdaptersAudienceNetwork);
  // Each call of the stored factory makes a separate adapter and hands its ownership to the
  // caller.
  classes.Add(Base::Validator::FullName(ns, className),
              [](engine::World& world) -> std::unique_ptr<Base::AdNetwork> { return std::make_unique<T>(world); });
}

}  // namespace

void RegisterAudienceNetworkClasses(Base::AdapterClasses& classes) {
  Add<AudienceNetworkInterstitial>(classes, KorvaneAdsData::_audienceNetworkInterstitialClassName);
  Add<AudienceNetworkRewarded>(classes, KorvaneAdsData::_audienceNetworkRewardedClassName);
  Add<AudienceNetworkBanner>(classes, KorvaneAdsData::_audienceNetworkBannerClassName);
}

}  // namespace Korvane::Adpater::AudienceNetwork
