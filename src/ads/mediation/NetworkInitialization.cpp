/*
 * Holds the table of ad types and turns it into a registry of live adapters kept in the World's
 * statics. Build walks the table once and has Validator make each adapter by class name; lookups
 * through Entry find nothing until that has happened. InitializeNumber then takes an adapter from
 * the current World's registry, casts it to the base of the requested kind, hands it the ids from
 * KorvaneAdsData and records the number in the caller's list.
 */
#include "mediation/NetworkInitialization.h"

#include <algorithm>

#include "core/World.h"
#include "mediation/BannerBase.h"
#include "mediation/InterstitialBase.h"
#include "mediation/KorvaneAdsData.h"
#include "mediation/Logs.h"
#include "mediation/NativeBase.h"
#include "mediation/RewardedBase.h"
#include "mediation/Validator.h"

namespace Korvane::Base {
namespace {

using D = KorvaneAdsData;

// Adapters are made in this order, so 12 comes before 11, while the map iterates by number.
// Numbers must stay unique: FindRow returns the first match and emplace keeps the first entry. The
// last column must name the base the class derives from, or Validator yields null for the row.
constexpr NetworkInitialization::Row kRows[] = {
    {0, D::_namespaceAdaptersAdmob, D::_admobInterstitialClassName, NetworkInitialization::interstitialID},
    {1, D::_namespaceAdaptersUnityAds, D::_unityInterstitialClassName, NetworkInitialization::interstitialID},
    {2, D::_namespaceAdaptersAudienceNetwork, D::_audienceNetworkInterstitialClassName, NetworkInitialization::interstitialID},
    {3, D::_namespaceAdaptersKorvaneAds, D::_korvaneAdsInterstitialClassName, NetworkInitialization::interstitialID},
    {10, D::_namespaceAdaptersAdmob, D::_admobRewardedClassName, NetworkInitialization::rewardedVideoID},
    {12, D::_namespaceAdaptersAudienceNetwork, D::_audienceNetworkRewardedClassName, NetworkInitialization::rewardedVideoID},
    {11, D::_namespaceAdaptersUnityAds, D::_unityAdsRewardedClassName, NetworkInitialization::rewardedVideoID},
    {20, D::_namespaceAdaptersAdmob, D::_admobBannerClassName, NetworkInitialization::bannerID},
    {22, D::_namespaceAdaptersAudienceNetwork, D::_audienceNetworkBannerClassName, NetworkInitialization::bannerID},
    {21, D::_namespaceAdaptersUnityAds, D::_unityBannerClassName, NetworkInitialization::bannerID},
    {30, D::_namespaceAdaptersAdmob, D::_admobNativeAdClassName, NetworkInitialization::nativeID},
};

struct Registry {
  NetworkInitialization::Networks networks;
  bool built = false;
};

// The row's kind picks the base that Validator checks the new object against, so a class of
// another kind gives null here, not a wrongly typed entry.
std::unique_ptr<AdNetwork> Make(engine::World& world, const NetworkInitialization::Row& row) {
  std::string ns = KorvaneAdsData::AdapterNamespace(row.network);
  switch (row.uIdentifier) {
    case NetworkInitialization::interstitialID: return Validator::validateScript<InterstitialBase>(world, ns, row.className);
    case NetworkInitialization::rewardedVideoID: return Validator::validateScript<RewardedBase>(world, ns, row.className);
    case NetworkInitialization::bannerID: return Validator::validateScript<BannerBase>(world, ns, row.className);
    case NetworkInitialization::nativeID: return Validator::validateScript<NativeBase>(world, ns, row.className);
    default: return nullptr;
  }
}

template <class B>
bool InitializeAs(AdNetwork* entry, const std::string& id, const std::string& appId, NetworkType::Consent consent,
                  std::string_view& kind) {
  // Set before the cast, so that the caller can name the expected base in its error line when the
  // cast fails.
  kind = B::baseName;
  auto* adapter = dynamic_cast<B*>(entry);
  if (!adapter) return false;
  adapter->Initialize(id, appId, consent);
  return true;
}

}  // namespace

std::span<const NetworkInitialization::Row> NetworkInitialization::Rows() { return kRows; }

const NetworkInitialization::Row* NetworkInitialization::FindRow(int32_t number) {
  for (const Row& row : kRows)
    if (row.number == number) return &row;
  return nullptr;
}

NetworkInitialization::Networks& NetworkInitialization::dictionaryNetworks(engine::World& world) {
  return world.Statics<Registry>().networks;
}
NetworkInitialization::Networks& NetworkInitialization::dictionaryNetworks() {
  return dictionaryNetworks(engine::World::Current());
}

bool NetworkInitialization::Build(engine::World& world) {
  Registry& registry = world.Statics<Registry>();
  // A second build would make a second adapter for a number: the first one stays.
  if (registry.built) return false;
  // Set before any adapter is made, so a Build call made while the loop runs returns false and
  // does not start a second pass.
  registry.built = true;
  // A null result is stored too, so the map has a key for each row whether or not its class could
  // be made.
  for (const Row& row : kRows) registry.networks.emplace(row.number, Make(world, row));
  return true;
}

AdNetwork* NetworkInitialization::Entry(int32_t number) { return Entry(engine::World::Current(), number); }

AdNetwork* NetworkInitialization::Entry(engine::World& world, int32_t number) {
  Networks& networks = dictionaryNetworks(world);
  auto it = networks.find(number);
  // An unknown number and a number with a null entry look the same to callers: both give null.
  return it == networks.end() ? nullptr : it->second.get();
}

bool NetworkInitialization::InitializeNumber(int32_t number, std::string_view valueName,
                                             std::vector<int32_t>& initializedAds, int uIdentifier,
                                             NetworkType::Consent consent) {
  // Choosing the suffix first also rejects an unknown kind before the list or the registry is
  // touched.
  const char* suffix = nullptr;
  switch (uIdentifier) {
    case interstitialID: suffix = " Interstitial Initialized"; break;
    case rewardedVideoID: suffix = " Rewarded Initialized"; break;
    case bannerID: suffix = " Banner Initialized"; break;
    case nativeID: suffix = " Banner Initialized"; break;  // the native line reads so too
    default: return false;
  }
  // The once-only rule rests on this list alone, since the adapter is not asked. Callers must pass
  // the same list for a kind every time; a fresh one would let Initialize run again.
  if (std::find(initializedAds.begin(), initializedAds.end(), number) != initializedAds.end()) return false;
  AdNetwork* entry = Entry(number);
  if (!entry) return false;
  std::string id = KorvaneAdsData::IdOf(number);
  std::string appId = KorvaneAdsData::AppIdOf(number);
  bool done = false;
  std::string_view kind;
  switch (uIdentifier) {
    case interstitialID: done = InitializeAs<InterstitialBase>(entry, id, appId, consent, kind); break;
    case rewardedVideoID: done = InitializeAs<RewardedBase>(entry, id, appId, consent, kind); break;
    case bannerID: done = InitializeAs<BannerBase>(entry, id, appId, consent, kind); break;
    case nativeID: done = InitializeAs<NativeBase>(entry, id, appId, consent, kind); break;
  }
  // Reached when number and kind disagree: a native adapter under 30 requested with
  // rewardedVideoID logs "Ad type 30 is not a RewardedBase; not initialized".
  if (!done) {
    Logger::Logs::ShowLog(fmt::format("Ad type {} is not a {}; not initialized", number, kind), Logger::LogType::Error);
    return false;
  }
  Logger::Logs::ShowLog(std::string(valueName) + suffix, Logger::LogType::Info);
  // Added only after success, so a number that failed above can be tried again later.
  initializedAds.push_back(number);
  return true;
}

}  // namespace Korvane::Base
