// The "Ad Sequence" configuration through its reader and the validator that `trevanix check` runs,
// then, when it is accepted, through the asset's queries and the id look-ups the adapters make.
// Holds: no crash, no sanitizer report, no exception; the check finds exactly what the reader finds;
// an accepted configuration holds only values of each field's own enumeration (the runtime reads it
// without checks) and no negative icon size.
// Seeds: assets/resources
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzRequire.h"
#include "core/Log.h"
#include "core/World.h"
#include "mediation/AdEnumNames.h"
#include "mediation/AdSequence.h"
#include "mediation/AdSequenceReader.h"
#include "mediation/KorvaneAdsData.h"
#include "mediation/Validator.h"
#include "scene/JsonParser.h"

namespace {

using Korvane::IsEnumValue;
using Korvane::KorvaneAdsData;
using Korvane::Base::NetworkType;
using Korvane::SO::AdSequence;

const std::string kFile = "Ad Sequence.json";

template <class E>
void RequireValue(E value, const std::string& field) {
  fuzz::Require(IsEnumValue<E>(static_cast<long long>(value)),
                "accepted " + field + " = " + std::to_string(static_cast<long long>(value)));
}

template <class E>
void RequireValues(const std::vector<E>& values, E failOver, const std::string& field) {
  for (E v : values) RequireValue(v, field + ".sequence[]");
  RequireValue(failOver, field + ".failOver");
}

void RequireProblemsSound(const std::vector<engine::LoadError>& problems) {
  for (const engine::LoadError& p : problems)
    fuzz::Require(p.file == kFile && !p.message.empty(), "a problem without file or message: " + p.ToString());
}

// Every number the runtime may hand to the look-ups: the kinds' values and a few that are none.
void LookUpIds() {
  for (int number : {-1, 0, 1, 2, 3, 4, 9, 10, 11, 12, 13, 20, 21, 22, 23, 30, 31}) {
    const bool unity = number == 1 || number == 11 || number == 21;
    std::string id = KorvaneAdsData::IdOf(number);
    std::string app = KorvaneAdsData::AppIdOf(number);
    if (unity) fuzz::Require(id.empty(), "a Unity Ads type has an ad-unit id");
    else fuzz::Require(app.empty(), "a type other than Unity Ads has an application id");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetConsole(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::LoadError error;
  auto json = engine::JsonParser::Parse(std::string_view(reinterpret_cast<const char*>(data), size), kFile, &error);
  if (!json) {
    RequireProblemsSound({error});
    return 0;
  }
  Korvane::SO::AdSequenceReadResult r = Korvane::SO::AdSequenceReader::Read(*json, kFile);
  std::vector<engine::LoadError> errors, warnings;
  Korvane::SO::AdSequenceReader::Check(*json, kFile, errors, warnings);
  fuzz::Require(errors.size() == r.errors.size() && warnings.size() == r.warnings.size(),
                "the check and the reader disagree");
  RequireProblemsSound(r.errors);
  RequireProblemsSound(r.warnings);
  if (!r.ok()) return 0;

  const AdSequence& a = r.sequence;
  RequireValue(a.consent, "consent");
  RequireValue(a.Init, "Init");
  RequireValue(a.logType, "logType");
  RequireValue(a.platform, "platform");
  for (const NetworkType::SceneSequence& e : a.sequence) {
    RequireValue(e.sceneName, "sceneName");
    RequireValues(e.interstitial.sequence, e.interstitial.failOver, "interstitial");
    RequireValues(e.rewarded.sequence, e.rewarded.failOver, "rewarded");
    RequireValues(e.banner.sequence, e.banner.failOver, "banner");
    RequireValue(e.banner.BannerSize, "banner.BannerSize");
    RequireValue(e.banner.bannerPosition, "banner.bannerPosition");
    if (e.nativeAd._enable) RequireValue(e.nativeAd.sequence, "nativeAd.sequence");
    fuzz::Require(e.iconAd._size.x >= 0 && e.iconAd._size.y >= 0, "accepted a negative icon size");
  }

  engine::World world;
  AdSequence::Use(world, r.sequence);
  const AdSequence* used = AdSequence::Instance();
  fuzz::Require(used != nullptr, "the World has the configuration given");
  for (auto type : {KorvaneAdsData::InterstitialAdType::Admob, KorvaneAdsData::InterstitialAdType::Unity,
                    KorvaneAdsData::InterstitialAdType::AudienceNetwork, KorvaneAdsData::InterstitialAdType::KorvaneAds})
    (void)used->validateSequence(type);
  fuzz::Require(used->validateIconAd() == (!a.sequence.empty() && a.sequence.front().iconAd._enable),
                "validateIconAd is the first entry's switch");
  fuzz::Require(!used->ValidateKorvane(), "the house interstitial has no adapter");
  (void)used->ValidateAdmob();
  // The names are data: any text must be a plain miss.
  (void)Korvane::Base::Validator::validateScript(a.GameName, a.PackageName);
  LookUpIds();
  return 0;
}
