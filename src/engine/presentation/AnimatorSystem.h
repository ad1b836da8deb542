#pragma once
// Steps every enabled Animator of a World once a frame, after all Update calls.
#include <cstddef>
#include <vector>

#include "core/WorldSystem.h"

namespace engine {

class Animator;

class AnimatorSystem : public WorldSystem {
 public:
  explicit AnimatorSystem(World& world) : world_(world) {}
  static AnimatorSystem& Of(World& world);

  /// Starts stepping an animator (its OnEnable); adding one twice keeps one entry.
  void Add(Animator& animator);
  /// Stops stepping an animator (its OnDisable, or its removal).
  void Remove(Animator& animator);
  /// Animators stepped each frame.
  size_t count() const { return animators_.size(); }

  void OnAfterUpdate() override;
  void OnComponentRemoved(Component& component) override;

 private:
  World& world_;
  std::vector<Animator*> animators_;
};

}  // namespace engine
