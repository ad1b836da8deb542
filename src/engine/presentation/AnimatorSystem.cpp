#include "presentation/AnimatorSystem.h"

#include <algorithm>

#include "core/World.h"
#include "presentation/Animator.h"

namespace engine {

AnimatorSystem& AnimatorSystem::Of(World& world) { return world.System<AnimatorSystem>(); }

void AnimatorSystem::Add(Animator& animator) {
  if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) animators_.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) { std::erase(animators_, &animator); }

void AnimatorSystem::OnAfterUpdate() {
  const FrameClock& c = world_.clock();
  // Sampling writes transforms only and calls no game code, so the list cannot change while it runs.
  for (Animator* a : animators_) {
    double dt = a->updateMode == AnimatorUpdateMode::UnscaledTime ? c.unscaledDeltaTime : c.deltaTime;
    a->Advance(dt * std::max(0.0f, a->speed));
  }
}

void AnimatorSystem::OnComponentRemoved(Component& component) {
  if (auto* a = dynamic_cast<Animator*>(&component)) Remove(*a);
}

}  // namespace engine
