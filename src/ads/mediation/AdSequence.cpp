/*
 * Keeps one configuration per World in that World's statics and answers later requests from there.
 * The first request reads the packaged resource through AdSequenceReader and remembers the
 * outcome, success or failure; Use can replace it at any time. The other functions answer
 * questions about a configuration, or act on the current World by opening a link or copying the
 * house interstitial.
 */
#include "mediation/AdSequence.h"

#include <memory>

#include "core/Log.h"
#include "core/World.h"
#include "device/Device.h"
#include "mediation/AdSequenceReader.h"
#include "mediation/Validator.h"
#include "scene/AssetLibrary.h"
#include "scene/Prefab.h"
#include "scene/Resources.h"

namespace Korvane::SO {
namespace {

// The cached asset of one World. A missing or broken asset is tried once: its error is logged once.
struct Cache {
  std::unique_ptr<AdSequence> instance;
  // Tells a failed load from one not attempted yet; instance is null in both cases.
  bool tried = false;
};

// The house interstitial's template, for the asset's editing tools.
constexpr std::string_view kInterstitialTemplate = "KorvaneInterstitial";

std::unique_ptr<AdSequence> LoadPackaged(engine::World& world) {
  // Resources reads the current World's assets.
  engine::World* previous = engine::World::CurrentOrNull();
  world.MakeCurrent();
  auto json = engine::Resources::Load(AdSequence::databaseName);
  std::unique_ptr<AdSequence> config;
  if (json) {
    AdSequenceReadResult r =
        AdSequenceReader::Read(*json, engine::AssetLibrary::Of(world).ResourcePath(AdSequence::databaseName));
    for (const engine::LoadError& e : r.errors) engine::Log::Error(e.ToString());
    // The configuration is kept as a whole or not at all: a result that is not ok is dropped even
    // if part of it was read. Warnings are not logged here.
    if (r.ok()) config = std::make_unique<AdSequence>(std::move(r.sequence));
  }
  if (!config) engine::Log::Warning("Korvane: ads are off: no usable \"Ad Sequence\" configuration");
  // Restores the World that was current before the load. If there was none, world stays current.
  if (previous) previous->MakeCurrent();
  return config;
}

bool HasInterstitialClass(std::string_view network, std::string_view className) {
  return Base::Validator::validateScript(KorvaneAdsData::AdapterNamespace(network), className);
}

}  // namespace

AdSequence* AdSequence::Instance(engine::World& world) {
  Cache& cache = world.Statics<Cache>();
  if (!cache.instance && !cache.tried) {
    // Set before the load, so a load that yields nothing is not repeated on each later call.
    cache.tried = true;
    cache.instance = LoadPackaged(world);
  }
  return cache.instance.get();
}

// Null has two causes here: no World is current, or its configuration could not be used.
AdSequence* AdSequence::Instance() {
  engine::World* world = engine::World::CurrentOrNull();
  return world ? Instance(*world) : nullptr;
}

// The configuration held before is destroyed, so pointers from earlier Instance calls must not be
// used after this one.
void AdSequence::Use(engine::World& world, AdSequence config) {
  Cache& cache = world.Statics<Cache>();
  cache.tried = true;
  cache.instance = std::make_unique<AdSequence>(std::move(config));
}

bool AdSequence::ValidateAdmob() const {
  return HasInterstitialClass(KorvaneAdsData::_namespaceAdaptersAdmob, KorvaneAdsData::_admobInterstitialClassName);
}
bool AdSequence::ValidateAudienceNetwork() const {
  return HasInterstitialClass(KorvaneAdsData::_namespaceAdaptersAudienceNetwork,
                              KorvaneAdsData::_audienceNetworkInterstitialClassName);
}
bool AdSequence::ValidateUnityAds() const {
  return HasInterstitialClass(KorvaneAdsData::_namespaceAdaptersUnityAds, KorvaneAdsData::_unityInterstitialClassName);
}
bool AdSequence::ValidateKorvane() const {
  return HasInterstitialClass(KorvaneAdsData::_namespaceAdaptersKorvaneAds,
                              KorvaneAdsData::_korvaneAdsInterstitialClassName);
}

// A failOver counts even when its entry's sequence is empty, and the search ends at the first
// match.
bool AdSequence::validateSequence(KorvaneAdsData::InterstitialAdType interstitialAdType) const {
  for (const NetworkType::SceneSequence& entry : sequence) {
    for (auto type : entry.interstitial.sequence)
      if (type == interstitialAdType) return true;
    if (entry.interstitial.failOver == interstitialAdType) return true;
  }
  return false;
}

bool AdSequence::validateIconAd() const { return !sequence.empty() && sequence.front().iconAd._enable; }

void AdSequence::OpenUrl(const std::string& url) { engine::World::Current().device().OpenURL(url); }

void AdSequence::GoToDoc() { OpenUrl(std::string(docUrl)); }

engine::GameObject* AdSequence::CreateInterstitial(engine::Transform* Parent) {
  engine::LoadError error;
  auto asset = engine::AssetLibrary::Of(engine::World::Current()).Template(kInterstitialTemplate, &error);
  if (!asset) {
    engine::Log::Error(error.ToString());
    return nullptr;
  }
  return engine::Instantiate(engine::Prefab(asset), Parent);
}

}  // namespace Korvane::SO
