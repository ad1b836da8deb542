#pragma once
// The World's ear: one volume and mute switch over every audio source. The window mutes it when it
// loses focus; sources keep their own state and time passes for them as usual.
#include "core/WorldSystem.h"

namespace engine {

class World;

class AudioListener : public WorldSystem {
 public:
  explicit AudioListener(World&) {}
  static AudioListener& Of(World& world);

  /// Overall volume, 0 to 1 (values outside are clamped).
  float volume() const { return volume_; }
  void SetVolume(float volume);
  bool mute() const { return mute_; }
  void SetMute(bool mute) { mute_ = mute; }
  /// The factor every source's volume is multiplied by: 0 while muted.
  float gain() const { return mute_ ? 0.0f : volume_; }

 private:
  float volume_ = 1;
  bool mute_ = false;
};

}  // namespace engine
