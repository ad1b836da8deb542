#include "presentation/Animator.h"

#include <algorithm>

#include "core/GameObject.h"
#include "core/Log.h"
#include "core/World.h"
#include "presentation/AnimatorSystem.h"

namespace engine {

void Animator::OnEnable() {
  poseDue_ = true;
  tracked_ = false;  // a move while switched off is not a run
  AnimatorSystem::Of(world()).Add(*this);
}

void Animator::OnDisable() {
  if (auto* system = world().FindSystem<AnimatorSystem>()) system->Remove(*this);
}

void Animator::Bind() const {
  if (bound_ == controller.get()) return;
  // A controller assigned at run time starts afresh, as a newly loaded one does.
  bound_ = controller.get();
  parameters_.clear();
  state_ = -1;
  pose_ = {};
  tracksMotion_ = false;
  if (!bound_) return;
  for (const AnimatorParameter& p : bound_->parameters) parameters_.push_back(p.defaultValue);
  // Only such a controller needs its object's motion, so a door's animator reads no positions.
  for (const AnimatorState& s : bound_->states) tracksMotion_ = tracksMotion_ || s.directional();
}

void Animator::SetBool(std::string_view name, bool value) {
  Bind();
  if (!bound_) return;
  if (int i = bound_->FindParameter(name); i >= 0) parameters_[size_t(i)] = value;
}

bool Animator::GetBool(std::string_view name) const {
  Bind();
  if (!bound_) return false;
  int i = bound_->FindParameter(name);
  return i >= 0 && parameters_[size_t(i)];
}

bool Animator::HasParameter(std::string_view name) const {
  Bind();
  return bound_ && bound_->FindParameter(name) >= 0;
}

const std::string& Animator::currentStateName() const {
  static const std::string none;
  Bind();
  if (!bound_) return none;
  int s = state_ >= 0 ? state_ : bound_->defaultState;
  return bound_->states[size_t(s)].name;
}

double Animator::normalizedTime() const {
  Bind();
  if (!bound_ || state_ < 0) return 0;
  const auto& clip = bound_->states[size_t(state_)].clip;
  // Without a clip to wait for, the state counts as finished, so exit times up to 1 are met.
  // Looping clips go past 1: 5 s into a 2 s clip is 2.5.
  if (!clip || clip->length <= 0) return 1;
  return stateTime_ / clip->length;
}

void Animator::Play(std::string_view stateName) {
  Bind();
  int s = bound_ ? bound_->FindState(stateName) : -1;
  if (s < 0) {
    Log::Warningf("Animator on '{}': no state named '{}'", gameObject().name(), stateName);
    return;
  }
  Enter(s);
  Sample();
}

void Animator::Enter(int state) {
  state_ = state;
  stateTime_ = 0;
  targets_.clear();
  FadeTo(bound_->states[size_t(state)]);
  const auto& clip = bound_->states[size_t(state)].clip;
  if (!clip) return;
  // Bound once per state entry: a child that is missing now stays unanimated in this state.
  for (const AnimationCurve& curve : clip->curves) {
    Transform* t = curve.path.empty() ? &transform() : transform().Find(curve.path);
    targets_.push_back(t ? &t->gameObject() : nullptr);
  }
}

bool Animator::TransitionReady(const AnimatorTransition& t) const {
  // A negative from matches whichever state is current, and a transition into the current state is
  // refused, so it cannot restart itself every step.
  if (t.to == state_ || (t.from >= 0 && t.from != state_)) return false;
  for (const AnimatorCondition& c : t.conditions)
    if (parameters_[size_t(c.parameter)] != c.value) return false;
  return t.exitTime < 0 || normalizedTime() >= t.exitTime;
}

void Animator::Sample() {
  const auto& clip = bound_->states[size_t(state_)].clip;
  if (!clip) return;
  float t = clip->LocalTime(stateTime_);
  for (size_t i = 0; i < clip->curves.size() && i < targets_.size(); ++i)
    if (GameObject* go = targets_[i].get()) AnimationClip::Apply(clip->curves[i], t, go->transform());
}

const ModelPose& Animator::modelPose() const {
  Bind();
  return pose_;
}

void Animator::FadeTo(const AnimatorState& state) {
  // A state without a model clip leaves the model in the clip it was playing.
  if (!state.hasModelClip()) return;
  const std::string* clip = &state.ModelClip(direction_);
  // The same clip in the next state plays on (a run that stops to flinch and runs again).
  if (pose_.current.clip && *pose_.current.clip == *clip) {
    pose_.current.clip = clip;
    pose_.current.loop = state.modelLoop;
    return;
  }
  pose_.previous = pose_.current;
  pose_.current = {clip, 0, state.modelLoop};
  fadeTime_ = 0;
  fadeLength_ = pose_.previous.clip ? state.fade : 0;
  pose_.weight = fadeLength_ > 0 ? 0 : 1;
}

void Animator::TrackMotion(double dt) {
  Vector3 at = transform().position();
  Vector3 moved = at - lastPosition_;
  lastPosition_ = at;
  if (!tracked_) {
    tracked_ = true;
    return;
  }
  // Relative to where the object faces: a run clip's legs go the way the body moves.
  Vector3 local = glm::inverse(transform().rotation()) * (moved / float(dt));
  constexpr float kMoving = 0.3f;   // metres a second below which the way is kept
  constexpr float kSwitch = 1.25f;  // how much a new way must win by, so a diagonal run does not flicker
  float forward = local.z, side = local.x;
  if (forward * forward + side * side < kMoving * kMoving) return;
  auto strength = [&](MoveDirection d) {
    switch (d) {
      case MoveDirection::Forward: return forward;
      case MoveDirection::Back: return -forward;
      case MoveDirection::Left: return -side;
      case MoveDirection::Right: return side;
    }
    return 0.0f;
  };
  MoveDirection best = MoveDirection::Forward;
  for (MoveDirection d : {MoveDirection::Back, MoveDirection::Left, MoveDirection::Right})
    if (strength(d) > strength(best)) best = d;
  if (best != direction_ && strength(best) > kSwitch * std::max(0.0f, strength(direction_))) direction_ = best;
}

void Animator::Advance(double dt) {
  Bind();
  if (!bound_) return;
  if (state_ < 0) Enter(bound_->defaultState);
  // Without time passing nothing changes, so a paused game keeps every pose and state.
  if (dt <= 0) {
    if (poseDue_) Sample();
    poseDue_ = false;
    return;
  }
  poseDue_ = false;
  const AnimatorTransition* fired = nullptr;
  for (int pass = 0; pass < 2 && !fired; ++pass)
    for (const AnimatorTransition& t : bound_->transitions)
      if ((pass == 0) == (t.from < 0) && TransitionReady(t)) {
        fired = &t;
        break;
      }
  if (fired) Enter(fired->to);
  const AnimatorState& state = bound_->states[size_t(state_)];
  double played = dt * state.speed;
  stateTime_ += played;
  if (tracksMotion_) TrackMotion(dt);
  if (state.directional()) FadeTo(state);
  pose_.current.time += played;
  pose_.previous.time += played;
  fadeTime_ += dt;
  pose_.weight = fadeLength_ > 0 ? float(std::min(1.0, fadeTime_ / fadeLength_)) : 1.0f;
  Sample();
}

}  // namespace engine
