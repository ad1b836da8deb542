#pragma once
// An animator's state machine as data: boolean parameters with their start values, states that play a
// clip, and transitions that switch state when parameters hold given values (and, optionally, once
// the state's clip has played to an exit time).
//
// Data, inline or in assets/animators/NAME.json:
//   {"parameters": {"Open": false},
//    "defaultState": "Closed",                       (the first state when absent)
//    "states": [{"name": "Closed", "clip": CLIP or "ClipName" or null, "speed": 1}, ...],
//                (a state may also play a clip of the model it poses, blending into it over "fade" seconds:
//                 "modelClip": "Idle", or by the way the object moves relative to where it faces:
//                 "modelClip": {"forward": "RunForward", "back": "RunBack", "left": "RunLeft", "right": "RunRight"},
//                 "modelLoop": true, "fade": 0.2)
//    "transitions": [{"from": "Closed", "to": "Opening", "when": {"Open": true}},
//                    {"from": "Opening", "to": "Open", "exitTime": 1},
//                    {"to": "Broken", "when": {"Broken": true}}]}   (no "from": from any state)
// Transitions switch at once; only a model's pose cross-fades; from-any-state ones are tried first, then the current
// state's, in data order, and none leads back into the state it leaves.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "presentation/AnimationClip.h"
#include "scene/FieldCodec.h"

namespace engine {

enum class MoveDirection { Forward, Back, Left, Right };

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // null: the state holds the pose it found
  float speed = 1;                            // clip seconds per animator second [Limit: >= 0]
  /// The model's clip by direction of motion (MoveDirection order); all empty: the model keeps the pose
  /// of the state before; only [Forward] set: that clip whichever way the object moves.
  std::string modelClips[4];
  bool modelLoop = true;
  float fade = 0.2f;  // seconds the model's pose takes to blend into this state's clip [Limit: >= 0]

  bool hasModelClip() const { return !modelClips[0].empty(); }
  bool directional() const { return !modelClips[1].empty() || !modelClips[2].empty() || !modelClips[3].empty(); }
  /// The model clip for a direction of motion: that way's own, else the forward one.
  const std::string& ModelClip(MoveDirection d) const {
    const std::string& own = modelClips[int(d)];
    return own.empty() ? modelClips[0] : own;
  }
};

struct AnimatorCondition {
  int parameter = 0;  // index into AnimatorController::parameters
  bool value = true;
};

struct AnimatorTransition {
  int from = -1;  // state index; -1 for any state
  int to = 0;
  std::vector<AnimatorCondition> conditions;  // all must hold
  float exitTime = -1;                        // normalized clip time to wait for; negative for none
};

struct AnimatorParameter {
  std::string name;
  bool defaultValue = false;
};

class AnimatorController {
 public:
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  int defaultState = 0;

  /// Index of a state by name; -1 when none.
  int FindState(std::string_view stateName) const;
  /// Index of a parameter by name; -1 when none.
  int FindParameter(std::string_view parameterName) const;
};

/// Reads controller data (see the file comment); false with errors in ctx when it cannot be used.
bool ReadAnimatorController(const Json& j, AnimatorController& out, LoadContext& ctx);

/// Reads an inline controller or the name of one in assets/animators; null for null.
template <>
struct FieldCodec<std::shared_ptr<const AnimatorController>> {
  static void Read(const Json& j, std::shared_ptr<const AnimatorController>& out, LoadContext& ctx);
};

}  // namespace engine
