#pragma once
// A visual effect player (sparks, smoke, an explosion): it plays for its duration in game time, or
// until stopped when looping. Play and Stop also reach the effects of active children, so a template
// made of several effects is driven from its root. Disabling it or its object stops it; with
// playOnAwake it starts each time it is enabled.
#include "core/Component.h"

namespace engine {

class ParticleEffect : public Component {
 public:
  /// Seconds of game time one play lasts [Limit: > 0].
  float duration = 1;
  bool loop = false;
  bool playOnAwake = true;

  /// Starts this effect and those of its active children from the beginning; nothing on an inactive object.
  void Play();
  /// Stops this effect and those of its active children.
  void Stop();
  /// True from Play until duration seconds of game time have passed (until Stop when looping).
  bool isPlaying() const;
  /// Game seconds since the current play began; 0 when not playing.
  double time() const;
  /// Plays started, for tests and the window.
  int playCount() const { return playCount_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void PlaySelf();
  double Now() const;
  bool playing_ = false;
  double startTime_ = 0;
  int playCount_ = 0;
};

}  // namespace engine
