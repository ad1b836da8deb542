/*
 * Turns the configuration's JSON into an AdSequence with lists of errors and warnings, in two
 * passes. In the first, the scene loader fills the record by way of a private type registry and
 * reports fields it cannot read. The second walks the screen entries and examines the resulting
 * values for what reading alone does not notice: values left out, networks without an adapter
 * class and negative icon sizes. Both passes append to the same lists, and the second consults the
 * errors so far so that one mistake is not reported twice.
 */
#include "mediation/AdSequenceReader.h"

#include <fmt/format.h>

#include <algorithm>

#include "mediation/AdEnumNames.h"
#include "mediation/KorvaneAdsData.h"
#include "mediation/NetworkInitialization.h"
#include "mediation/Validator.h"
#include "scene/LoadContext.h"
#include "scene/TypeRegistry.h"

namespace Korvane::SO {
namespace {

using Base::NetworkType;
using D = KorvaneAdsData;

// The configuration's records, by the field names of the asset; kept apart from the scene registry.
void Fill(engine::TypeRegistry& r) {
  // The strings are the keys of the asset. A C++ member can be renamed freely as long as its
  // string stays, while a changed string no longer matches existing files.
  r.RegisterStruct<D::AdmobIDs>("AdmobIDs")
      .Field("Interstitial", &D::AdmobIDs::Interstitial)
      .Field("Banner", &D::AdmobIDs::Banner)
      .Field("RewardedVideo", &D::AdmobIDs::RewardedVideo)
      .Field("Native", &D::AdmobIDs::Native);
  r.RegisterStruct<D::AudienceNetworkIDs>("AudienceNetworkIDs")
      .Field("Interstitial", &D::AudienceNetworkIDs::Interstitial)
      .Field("Banner", &D::AudienceNetworkIDs::Banner)
      .Field("RewardedVideo", &D::AudienceNetworkIDs::RewardedVideo);
  r.RegisterStruct<D::UnityAdsIDs>("UnityAdsIDs")
      .Field("AppId", &D::UnityAdsIDs::AppId)
      .Field("InterstitialPlacementID", &D::UnityAdsIDs::InterstitialPlacementID)
      .Field("BannerPlacementID", &D::UnityAdsIDs::BannerPlacementID)
      .Field("RewardedPlacementID", &D::UnityAdsIDs::RewardedPlacementID);
  r.RegisterStruct<D::AdIds>("AdIds")
      .Field("admobIds", &D::AdIds::admobIds)
      .Field("audienceNetworkIds", &D::AdIds::audienceNetworkIds)
      .Field("unityAdsIds", &D::AdIds::unityAdsIds);
  r.RegisterStruct<NetworkType::Interstitial>("Interstitial")
      .Field("sequence", &NetworkType::Interstitial::sequence)
      .Field("failOver", &NetworkType::Interstitial::failOver);
  r.RegisterStruct<NetworkType::Rewarded>("Rewarded")
      .Field("sequence", &NetworkType::Rewarded::sequence)
      .Field("failOver", &NetworkType::Rewarded::failOver);
  r.RegisterStruct<NetworkType::Banner>("Banner")
      .Field("Enable", &NetworkType::Banner::Enable)
      .Field("BannerSize", &NetworkType::Banner::BannerSize)
      .Field("bannerPosition", &NetworkType::Banner::bannerPosition)
      .Field("sequence", &NetworkType::Banner::sequence)
      .Field("failOver", &NetworkType::Banner::failOver);
  r.RegisterStruct<NetworkType::NativeAd>("NativeAd")
      .Field("_enable", &NetworkType::NativeAd::_enable)
      .Field("sequence", &NetworkType::NativeAd::sequence);
  r.RegisterStruct<NetworkType::IconAd>("IconAd")
      .Field("_enable", &NetworkType::IconAd::_enable)
      .Field("_size", &NetworkType::IconAd::_size);
  r.RegisterStruct<NetworkType::SceneSequence>("SceneSequence")
      .Field("sceneName", &NetworkType::SceneSequence::sceneName)
      .Field("interstitial", &NetworkType::SceneSequence::interstitial)
      .Field("rewarded", &NetworkType::SceneSequence::rewarded)
      .Field("banner", &NetworkType::SceneSequence::banner)
      .Field("nativeAd", &NetworkType::SceneSequence::nativeAd)
      .Field("iconAd", &NetworkType::SceneSequence::iconAd);
  r.RegisterStruct<AdSequence>("AdSequence")
      .Field("consent", &AdSequence::consent)
      .Field("hideAds", &AdSequence::hideAds)
      .Field("Init", &AdSequence::Init)
      .Field("logType", &AdSequence::logType)
      .Field("GameName", &AdSequence::GameName)
      .Field("PackageName", &AdSequence::PackageName)
      .Field("platform", &AdSequence::platform)
      .Field("sequence", &AdSequence::sequence)
      .Field("adIds", &AdSequence::adIds)
      .Field("_icon", &AdSequence::_icon)
      .Field("_interstitial", &AdSequence::_interstitial)
      .Field("_url", &AdSequence::_url);
}

const engine::TypeRegistry& Registry() {
  static engine::TypeRegistry registry;
  // The comma expression runs Fill and yields true, so the filling happens as the initialisation
  // of a static: once, on the first call, with other threads waiting until it is done. It must
  // follow registry, which it fills.
  static const bool filled = (Fill(registry), true);
  (void)filled;
  return registry;
}

// Judges values after they have been read. Errors make the configuration unusable, whereas
// warnings leave it in use. It keeps references to the result and the file name, so both must
// outlive it.
class EntryChecks {
 public:
  EntryChecks(AdSequenceReadResult& result, const std::string& file) : result_(result), file_(file) {}

  /// A value the codec could not have refused: a field left out reads as 0.
  template <class E>
  void OwnValue(const std::string& field, E value) {
    // A refused field may still hold 0, so one that has an error already is passed over instead of
    // being reported a second time as left out.
    if (IsEnumValue<E>(static_cast<long long>(value)) || HasError(field)) return;
    Error(field, fmt::format("{} is not a {} ({}); a value left out reads as 0", static_cast<int>(value),
                             AdEnumTitle<E>::name, EnumValueList<E>()));
  }
  /// A valid number that has no adapter class in this build.
  template <class E>
  void HasAdapter(const std::string& field, E value) {
    if (!IsEnumValue<E>(static_cast<long long>(value))) return;  // an error already
    int32_t number = static_cast<int32_t>(value);
    const Base::NetworkInitialization::Row* row = Base::NetworkInitialization::FindRow(number);
    // A valid number without a row names no class to look for, so there is nothing to warn about.
    if (!row) return;
    std::string ns = KorvaneAdsData::AdapterNamespace(row->network);
    if (Base::Validator::validateScript(ns, row->className)) return;
    Warning(field, fmt::format("{} ({}) has no adapter ({}); the mediation skips it", EnumName(value), number,
                               Base::Validator::FullName(ns, row->className)));
  }
  template <class E>
  void Sequence(const std::string& field, const std::vector<E>& values, E failOver) {
    // List items get the adapter check only: an item the file wrote has been through the codec.
    // The failOver is a single field that can be absent, so it gets both checks. For field
    // "sequence[0].banner" the second item is reported as "sequence[0].banner.sequence[1]".
    for (size_t i = 0; i < values.size(); ++i) HasAdapter(fmt::format("{}.sequence[{}]", field, i), values[i]);
    OwnValue(field + ".failOver", failOver);
    HasAdapter(field + ".failOver", failOver);
  }

  /// True when the field, or the record holding it, was refused already.
  bool HasError(const std::string& field) const {
    // An error at "sequence[1].banner" covers "sequence[1].banner.failOver", because the character
    // after the shared 18 is a dot. Without the dot test, an error on one field would also silence
    // a sibling whose name merely begins with the same letters.
    return std::any_of(result_.errors.begin(), result_.errors.end(), [&](const engine::LoadError& e) {
      return e.field == field || (field.starts_with(e.field) && field[e.field.size()] == '.');
    });
  }
  void Error(const std::string& field, std::string message) {
    result_.errors.push_back({file_, "", field, std::move(message)});
  }
  void Warning(const std::string& field, std::string message) {
    result_.warnings.push_back({file_, "", field, std::move(message)});
  }

 private:
  AdSequenceReadResult& result_;
  const std::string& file_;
};

}  // namespace

// Does not stop at the first error: the checks run on whatever was read, so one call can report
// several mistakes. Callers must look at the errors before using the returned sequence.
AdSequenceReadResult AdSequenceReader::Read(const nlohmann::json& json, const std::string& file) {
  AdSequenceReadResult result;
  engine::LoadContext ctx;
  ctx.registry = &Registry();
  ctx.file = file;
  ctx.errors = &result.errors;
  ctx.warnings = &result.warnings;
  // The typeid selects the registered field list that is applied to result.sequence, so it must
  // name that member's type.
  engine::ReadRegisteredStruct(typeid(AdSequence), &result.sequence, json, ctx);

  EntryChecks checks(result, file);
  const auto& entries = result.sequence.sequence;
  for (size_t i = 0; i < entries.size(); ++i) {
    const NetworkType::SceneSequence& e = entries[i];
    // These paths must be spelled as the loader spells its own, or HasError finds no match and a
    // refused field is reported twice.
    std::string at = fmt::format("sequence[{}]", i);
    checks.Sequence(at + ".interstitial", e.interstitial.sequence, e.interstitial.failOver);
    checks.Sequence(at + ".rewarded", e.rewarded.sequence, e.rewarded.failOver);
    // Banner networks are checked whatever the entry's Enable says, unlike those of the native ad
    // below.
    checks.Sequence(at + ".banner", e.banner.sequence, e.banner.failOver);
    // Only an enabled native ad is ever consulted.
    if (e.nativeAd._enable) {
      // The native sequence is a single value, not a list. At most one of the two calls reports
      // it: HasAdapter stays silent on a number that OwnValue refuses.
      checks.OwnValue(at + ".nativeAd.sequence", e.nativeAd.sequence);
      checks.HasAdapter(at + ".nativeAd.sequence", e.nativeAd.sequence);
    }
    // Zero is allowed: 0 by 50 passes, while -1 by 50 is an error. A size that was refused while
    // reading is not judged again.
    if ((e.iconAd._size.x < 0 || e.iconAd._size.y < 0) && !checks.HasError(at + ".iconAd._size"))
      checks.Error(at + ".iconAd._size", fmt::format("a size of {} by {} is negative", e.iconAd._size.x, e.iconAd._size.y));
  }
  return result;
}

// Appends to the caller's lists without clearing them, so findings from several files can be
// collected, and discards the configuration it read.
void AdSequenceReader::Check(const nlohmann::json& json, const std::string& file, std::vector<engine::LoadError>& errors,
                             std::vector<engine::LoadError>& warnings) {
  AdSequenceReadResult r = Read(json, file);
  errors.insert(errors.end(), r.errors.begin(), r.errors.end());
  warnings.insert(warnings.end(), r.warnings.begin(), r.warnings.end());
}

}  // namespace Korvane::SO
