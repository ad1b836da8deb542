#pragma once
// Keyframed motion of an object and its children: curves of local position, rotation or scale,
// sampled with linear interpolation (rotations slerped), holding the first and last keys outside them.
//
// Clip data, inline or in assets/animations/NAME.json:
//   {"length": 1.5, "loop": false,
//    "curves": [{"path": "Door", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]},
//                                                                  {"time": 1.5, "value": [0, 3, 0]}]}]}
// "path" is a child path below the animated object ("" or "." for the object itself); "property" is
// "position", "rotation" (Euler degrees or a quaternion) or "scale", all local. "length" defaults to
// the last key's time.
#include <memory>
#include <string>
#include <vector>

#include "core/Math.h"
#include "scene/FieldCodec.h"

namespace engine {

class Transform;

enum class CurveProperty { Position, Rotation, Scale };

struct AnimationKey {
  float time = 0;      // seconds from the clip's start [Limit: >= 0, increasing along a curve]
  Vector3 vector{0};   // position or scale
  Quaternion rotation{1, 0, 0, 0};
};

struct AnimationCurve {
  std::string path;  // empty for the animated object itself
  CurveProperty property = CurveProperty::Position;
  std::vector<AnimationKey> keys;  // at least one
};

class AnimationClip {
 public:
  std::string name;
  float length = 0;  // seconds [Limit: >= the last key's time]
  bool loop = false;
  std::vector<AnimationCurve> curves;

  /// The clip's local time for a state time in seconds: wrapped when looping, held at the ends otherwise.
  float LocalTime(double stateTime) const;
  /// Writes one curve's value at clip time t (seconds) into a transform.
  static void Apply(const AnimationCurve& curve, float t, Transform& target);
};

/// Reads clip data (see the file comment); false with errors in ctx when it cannot be used.
bool ReadAnimationClip(const Json& j, AnimationClip& out, LoadContext& ctx);

/// Reads an inline clip or the name of one in assets/animations; null for null.
template <>
struct FieldCodec<std::shared_ptr<const AnimationClip>> {
  static void Read(const Json& j, std::shared_ptr<const AnimationClip>& out, LoadContext& ctx);
};

}  // namespace engine
