/*
 * Runs a state machine over an object and its children: Advance picks a transition, moves the
 * state's clock on and writes the pose. The methods that use the controller call Bind first, so
 * replacing it takes effect at the next call, whichever that is. A state_ of -1 means no state has
 * been entered yet; Advance then enters the default one.
 */
#include "presentation/Animator.h"

#include "core/GameObject.h"
#include "core/Log.h"
#include "core/World.h"
#include "presentation/AnimatorSystem.h"

namespace engine {

void Animator::OnEnable() {
  // Lets the next Advance write the pose once even if no time passes, so an object enabled during
  // a pause shows it.
  poseDue_ = true;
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
  if (!bound_) return;
  // Values sit in the controller's parameter order, so an index from FindParameter or a condition
  // fits both lists.
  for (const AnimatorParameter& p : bound_->parameters) parameters_.push_back(p.defaultValue);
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
  const auto& clip = bound_->states[size_t(state)].clip;
  if (!clip) return;
  // Bound once per state entry: a child that is missing now stays unanimated in this state.
  for (const AnimationCurve& curve : clip->curves) {
    Transform* t = curve.path.empty() ? &transform() : transform().Find(curve.path);
    // A missing child still takes a slot, because Sample pairs targets with curves by index.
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
  // The first pass tries transitions with a negative from, the second those of the current state.
  // List order decides within a pass, and at most one fires per step.
  for (int pass = 0; pass < 2 && !fired; ++pass)
    for (const AnimatorTransition& t : bound_->transitions)
      if ((pass == 0) == (t.from < 0) && TransitionReady(t)) {
        fired = &t;
        break;
      }
  if (fired) Enter(fired->to);
  // A state just entered gets the whole step: at speed 2, a dt of 0.1 puts it at 0.2. Exit times
  // above were judged on the clock before this step.
  stateTime_ += dt * bound_->states[size_t(state_)].speed;
  Sample();
}

}  // namespace engine
