#pragma once
// A sound by name with its length. A clip without a name is "missing": playing it is skipped, as a
// missing optional reference is. Lengths come from assets/audio/clips.json (AudioClipLibrary).
//
// Data: a clip name, or null / "" for a missing clip.
#include <string>

#include "scene/FieldCodec.h"

namespace engine {

class AudioClip {
 public:
  /// A missing clip.
  AudioClip() = default;
  /// A clip of that name lasting lengthSeconds [Limit: > 0].
  AudioClip(std::string name, double lengthSeconds) : name_(std::move(name)), length_(lengthSeconds) {}

  const std::string& name() const { return name_; }
  /// Seconds of real time one play lasts.
  double length() const { return length_; }
  bool missing() const { return name_.empty(); }
  explicit operator bool() const { return !missing(); }
  bool operator==(const AudioClip&) const = default;

 private:
  std::string name_;
  double length_ = 0;
};

template <>
struct FieldCodec<AudioClip> {
  static void Read(const Json& j, AudioClip& out, LoadContext& ctx);
};

}  // namespace engine
