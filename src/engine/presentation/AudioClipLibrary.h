#pragma once
// The sounds of a World by name, with their lengths from assets/audio/clips.json:
//   {"clips": {"Shot": {"length": 0.4}, "Theme": {"length": 95}}}
// A name that file does not list is a clip of the default length (1 s); a World without the file has
// only such clips.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/WorldSystem.h"
#include "presentation/AudioClip.h"
#include "scene/LoadError.h"

namespace engine {

class AudioClipLibrary : public WorldSystem {
 public:
  static constexpr double kDefaultLength = 1.0;

  explicit AudioClipLibrary(World& world) : world_(world) {}
  static AudioClipLibrary& Of(World& world);

  /// The clip of that name; a missing clip for an empty name. Problems of clips.json go to errors.
  AudioClip Get(std::string_view name, std::vector<LoadError>* errors = nullptr);
  std::string ListPath() const;

 private:
  void ReadList(std::vector<LoadError>* errors);
  World& world_;
  bool read_ = false;
  std::vector<LoadError> problems_;
  std::map<std::string, double, std::less<>> lengths_;
};

}  // namespace engine
