/*
 * Samples keyframed curves into transforms and reads clips from JSON. Playback goes through
 * LocalTime, which maps a state's running time into the clip, and then Apply for each curve.
 * Reading goes from the FieldCodec through ReadAnimationClip to ReadCurve, and each reader
 * compares the context's error count before and after, so one mistake rejects the whole clip while
 * the reader still goes on to report further ones. Apply relies on the key order that ReadCurve
 * enforces.
 */
#include "presentation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "core/Transform.h"
#include "core/World.h"
#include "presentation/AnimationLibrary.h"
#include "presentation/NamedAsset.h"

namespace engine {

float AnimationClip::LocalTime(double stateTime) const {
  if (length <= 0 || stateTime <= 0) return 0;
  // For a 2 s clip at state time 5, looping gives 1 and holding gives 2. A looping clip at exactly
  // its length is back at 0. The remainder is taken in double, so a long-running state keeps its
  // precision.
  if (loop) return float(std::fmod(stateTime, double(length)));
  return float(std::min(stateTime, double(length)));
}

void AnimationClip::Apply(const AnimationCurve& curve, float t, Transform& target) {
  const auto& keys = curve.keys;
  if (keys.empty()) return;
  // Finds the first key later than t; the one before it starts the segment. With keys at 0 and 2
  // s, t = 0.5 gives u = 0.25. Before the first key or from the last one on, a and b are the same
  // key, so span is 0 and that key's value is held. This needs keys sorted by time.
  auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const AnimationKey& k) { return v < k.time; });
  const AnimationKey& b = next == keys.end() ? keys.back() : *next;
  const AnimationKey& a = next == keys.begin() ? keys.front() : *(next - 1);
  float span = b.time - a.time;
  float u = span > 0 ? (t - a.time) / span : 0.0f;
  switch (curve.property) {
    case CurveProperty::Position: target.SetLocalPosition(math::Lerp(a.vector, b.vector, u)); break;
    case CurveProperty::Scale: target.SetLocalScale(math::Lerp(a.vector, b.vector, u)); break;
    case CurveProperty::Rotation: target.SetLocalRotation(math::Slerp(a.rotation, b.rotation, u)); break;
  }
}

namespace {
bool ReadCurve(const Json& j, AnimationCurve& out, LoadContext& ctx) {
  size_t before = ctx.errorCount();
  if (!j.is_object()) {
    ctx.Error("a curve is an object, got " + JsonKind(j));
    return false;
  }
  for (auto& [key, value] : j.items())
    if (key != "path" && key != "property" && key != "keys") ctx.Error("a curve has no key '" + key + "'");
  if (j.contains("path")) {
    FieldScope scope(ctx, "path");
    FieldCodec<std::string>::Read(j["path"], out.path, ctx);
    if (out.path == ".") out.path.clear();
  }
  {
    FieldScope scope(ctx, "property");
    std::string property;
    if (!j.contains("property")) ctx.Error("a curve needs a \"property\": position, rotation or scale");
    else FieldCodec<std::string>::Read(j["property"], property, ctx);
    // The property must be settled before the keys, because it decides whether their values are
    // read as rotations or vectors. After a bad property the default stays, so the keys are still
    // checked.
    if (property == "position") out.property = CurveProperty::Position;
    else if (property == "rotation") out.property = CurveProperty::Rotation;
    else if (property == "scale") out.property = CurveProperty::Scale;
    else if (j.contains("property") && j["property"].is_string())
      ctx.Error("unknown property '" + property + "' (position, rotation or scale)");
  }
  FieldScope scope(ctx, "keys");
  if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty()) {
    ctx.Error("a curve needs an array of at least one key");
    return false;
  }
  const Json& keys = j["keys"];
  for (size_t i = 0; i < keys.size(); ++i) {
    FieldScope at(ctx, fmt::format("[{}]", i));
    const Json& k = keys[i];
    if (!k.is_object() || !k.contains("time") || !k.contains("value")) {
      ctx.Error("a key is {\"time\": seconds, \"value\": ...}");
      continue;
    }
    AnimationKey key;
    {
      FieldScope f(ctx, "time");
      FieldCodec<float>::Read(k["time"], key.time, ctx);
      if (key.time < 0) ctx.Error("a key's time is at least 0");
      // Strictly increasing times keep the binary search in Apply valid and leave no zero-length
      // segment between two keys.
      if (!out.keys.empty() && key.time <= out.keys.back().time) ctx.Error("key times must increase");
    }
    FieldScope f(ctx, "value");
    if (out.property == CurveProperty::Rotation) FieldCodec<Quaternion>::Read(k["value"], key.rotation, ctx);
    else FieldCodec<Vector3>::Read(k["value"], key.vector, ctx);
    out.keys.push_back(key);
  }
  // Counting from before lets a context that already held errors be used. Keys with errors may sit
  // in out at this point, so a caller must drop the curve on false.
  return ctx.errorCount() == before;
}
}  // namespace

bool ReadAnimationClip(const Json& j, AnimationClip& out, LoadContext& ctx) {
  size_t before = ctx.errorCount();
  if (!j.is_object()) {
    ctx.Error("a clip is an object, got " + JsonKind(j));
    return false;
  }
  bool lengthGiven = false;
  for (auto& [key, value] : j.items()) {
    FieldScope scope(ctx, key);
    if (key == "name") {
      FieldCodec<std::string>::Read(value, out.name, ctx);
    } else if (key == "length") {
      FieldCodec<float>::Read(value, out.length, ctx);
      lengthGiven = true;
    } else if (key == "loop") {
      FieldCodec<bool>::Read(value, out.loop, ctx);
    } else if (key == "curves") {
      if (!value.is_array()) {
        ctx.Error("expected an array of curves, got " + JsonKind(value));
        continue;
      }
      for (size_t i = 0; i < value.size(); ++i) {
        FieldScope at(ctx, fmt::format("[{}]", i));
        AnimationCurve curve;
        if (ReadCurve(value[i], curve, ctx)) out.curves.push_back(std::move(curve));
      }
    } else {
      ctx.Error("a clip has no key '" + key + "'");
    }
  }
  float last = 0;
  // The last key exists here: an accepted curve had a non-empty key array, and a key that was
  // skipped would have raised an error and kept the curve out. The check waits until after the
  // loop because length and curves may come in either order.
  for (auto& c : out.curves) last = std::max(last, c.keys.back().time);
  if (!lengthGiven) out.length = last;
  else if (out.length < last) {
    FieldScope scope(ctx, "length");
    ctx.Error(fmt::format("the length {} s ends before the last key at {} s", out.length, last));
  }
  return ctx.errorCount() == before;
}

void FieldCodec<std::shared_ptr<const AnimationClip>>::Read(const Json& j, std::shared_ptr<const AnimationClip>& out,
                                                            LoadContext& ctx) {
  // Cleared first, so each failing path below leaves null and not the previous clip. An inline
  // clip gets its own instance, while a named one is shared through the World's library.
  out = nullptr;
  if (j.is_null()) return;
  if (j.is_object()) {
    auto clip = std::make_shared<AnimationClip>();
    if (ReadAnimationClip(j, *clip, ctx)) out = std::move(clip);
    return;
  }
  if (!j.is_string()) {
    ctx.Error("expected a clip name, an inline clip or null, got " + JsonKind(j));
    return;
  }
  std::string name = j.get<std::string>();
  if (!ctx.world) {
    ctx.Error("clip '" + name + "' cannot be looked up outside a World");
    return;
  }
  std::vector<LoadError> problems;
  out = AnimationLibrary::Of(*ctx.world).Clip(name, &problems);
  ReportAssetProblems(ctx, "clip", name, problems);
}

}  // namespace engine
