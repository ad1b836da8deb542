/*
 * Checks the scene data of the ad hosts and reports problems to the validator under the field's
 * name. A check does not stop at its first finding, so one load can list several errors for the
 * same host.
 */
#include "hosts/HostChecks.h"

#include <fmt/format.h>

#include "core/GameObject.h"
#include "hosts/IconAd.h"
#include "hosts/IconPromotions.h"
#include "hosts/NativeAd.h"
#include "hosts/Test.h"
#include "scene/TypeRegistry.h"

namespace Korvane {
namespace {

// Tests the lower bound only: -1 is reported and 0 passes, while the length of the sequence is not
// consulted.
void SceneId(engine::Validator& v, const char* field, int id) {
  if (id < 0) v.Error(field, fmt::format("{} is no scene id (an index into the \"Ad Sequence\", 0 or more)", id));
}

// An empty reference passes; an error needs an object that is present but lacks the host component
// H.
template <class H>
void Carries(engine::Validator& v, const char* field, const engine::ObjectRef<engine::GameObject>& ref,
             const char* host) {
  const engine::GameObject* go = ref.get();
  if (go && !go->GetComponent<H>()) v.Error(field, fmt::format("'{}' carries no {} host", go->name(), host));
}

}  // namespace

void CheckIconAd(const IconAd& host, engine::Validator& v) { SceneId(v, "SequenceIndex", host.SequenceIndex); }

void CheckNativeAd(const NativeAd& host, engine::Validator& v) {
  SceneId(v, "SequenceID", host.SequenceID);
  if (!host.RegisterObject) v.Error("RegisterObject", "needs the container of the native ad");
}

void CheckIconPromotions(const IconPromotions& host, engine::Validator& v) {
  if (host.icons.empty()) v.Error("icons", "needs at least one picture");
  // Three pictures with two links are reported, three with four pass: surplus links are accepted.
  if (host.urls.size() < host.icons.size())
    v.Error("urls",
            fmt::format("has {} links for {} pictures; needs one per picture", host.urls.size(), host.icons.size()));
  // Zero is accepted; only values below it are errors.
  if (host.time_to_change < 0) v.Error("time_to_change", fmt::format("{} seconds is negative", host.time_to_change));
}

void CheckTest(const Test& host, engine::Validator& v) {
  Carries<IconAd>(v, "iconAd", host.iconAd, "IconAd");
  Carries<NativeAd>(v, "nativeAd", host.nativeAd, "NativeAd");
}

}  // namespace Korvane
