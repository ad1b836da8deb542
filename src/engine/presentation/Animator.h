#pragma once
// Plays a state machine of clips on its object and children. Sampled once a frame after every Update
// (before routines and LateUpdate) in game time, so it stands still while the time scale is 0; the
// component's own enabled switch stops it where it is. A door's collider moves with the door, since
// physics follows transform writes.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Component.h"
#include "core/ObjectRef.h"
#include "presentation/AnimatorController.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

template <>
struct EnumNames<AnimatorUpdateMode> {
  static constexpr std::pair<const char*, AnimatorUpdateMode> values[] = {{"Normal", AnimatorUpdateMode::Normal},
                                                                          {"UnscaledTime", AnimatorUpdateMode::UnscaledTime}};
};

/// A model clip at a time: what a posed model samples. A null clip is the model's rest pose.
struct ModelClipPlay {
  const std::string* clip = nullptr;  // a name in the model; valid while the controller is
  double time = 0;                    // clip seconds played
  bool loop = true;
};

/// What the models this animator poses show: the clip now playing and, while a fade runs, the one it
/// leaves, blended by weight (the share of the new one, 0 to 1).
struct ModelPose {
  ModelClipPlay current;
  ModelClipPlay previous;
  float weight = 1;
};

class Animator : public Component {
 public:
  std::shared_ptr<const AnimatorController> controller;
  /// Multiplies the clock the animator runs on [Limit: >= 0].
  float speed = 1;
  /// Normal follows game time; UnscaledTime runs on real time (menus that animate while paused).
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

  /// Sets a boolean parameter; a name the controller does not have is ignored.
  void SetBool(std::string_view name, bool value);
  /// A boolean parameter's value; false for a name the controller does not have.
  bool GetBool(std::string_view name) const;
  bool HasParameter(std::string_view name) const;
  /// Switches to a state at once, from the start of its clip; an unknown state is ignored with a warning.
  void Play(std::string_view stateName);

  /// The current state's name; empty without a controller.
  const std::string& currentStateName() const;
  /// Seconds of clip time played in the current state.
  double stateTime() const { return stateTime_; }
  /// Clip time played as a fraction of the clip's length (past 1 once a held clip has ended).
  double normalizedTime() const;

  /// The clips a model under this animator shows now (see ModelPose).
  const ModelPose& modelPose() const;
  /// Which way the object last moved relative to where it faces (picks a directional state's clip).
  MoveDirection moveDirection() const { return direction_; }

  /// Advances by dt animator seconds and writes the pose; called by the frame (AnimatorSystem).
  void Advance(double dt);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Bind() const;
  void Enter(int state);
  void Sample();
  bool TransitionReady(const AnimatorTransition& t) const;
  void FadeTo(const AnimatorState& state);
  void TrackMotion(double dt);

  mutable const AnimatorController* bound_ = nullptr;
  mutable std::vector<bool> parameters_;
  mutable int state_ = -1;
  double stateTime_ = 0;
  bool poseDue_ = true;
  std::vector<ObjectRef<GameObject>> targets_;  // one per curve of the current clip; null when absent
  mutable ModelPose pose_;  // reset with the controller it points into
  double fadeTime_ = 0, fadeLength_ = 0;
  MoveDirection direction_ = MoveDirection::Forward;
  Vector3 lastPosition_{0};
  bool tracked_ = false;
  mutable bool tracksMotion_ = false;  // the controller has a state that picks its clip by the way it moves
};

}  // namespace engine
