#pragma once
// The animation assets of a World, read once and shared by name: clips (assets/animations/NAME.json)
// and state machines (assets/animators/NAME.json).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/WorldSystem.h"
#include "presentation/AnimationClip.h"
#include "presentation/AnimatorController.h"
#include "scene/LoadError.h"

namespace engine {

class AnimationLibrary : public WorldSystem {
 public:
  explicit AnimationLibrary(World& world) : world_(world) {}
  static AnimationLibrary& Of(World& world);

  /// The clip of that name; null when its file is missing or bad, with the problems in errors.
  std::shared_ptr<const AnimationClip> Clip(std::string_view name, std::vector<LoadError>* errors);
  /// The state machine of that name; null when its file is missing or bad, with the problems in errors.
  std::shared_ptr<const AnimatorController> Controller(std::string_view name, std::vector<LoadError>* errors);

 private:
  template <class T, class ReadFn>
  std::shared_ptr<const T> Get(std::map<std::string, std::shared_ptr<const T>, std::less<>>& cache,
                               const char* folder, std::string_view name, std::vector<LoadError>* errors, ReadFn read);
  World& world_;
  std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
};

}  // namespace engine
