#pragma once
// Plays clips on its object. Audio runs on real time (the frame's unscaled time), so sounds go on
// while the game is paused. Play() restarts the source's own clip; PlayOneShot() adds an overlapping
// voice that leaves the clip alone. Missing clips are skipped. Disabling the source or its object
// stops it; with playOnAwake it plays its clip each time it is enabled.
#include <vector>

#include "core/Component.h"
#include "presentation/AudioClip.h"

namespace engine {

struct AudioVoice {
  AudioClip clip;
  double startTime = 0;  // real seconds since the World started
  float volumeScale = 1;
  bool oneShot = false;
};

class AudioSource : public Component {
 public:
  AudioClip clip;
  /// 0 to 1.
  float volume = 1;
  bool loop = false;
  bool playOnAwake = true;
  bool mute = false;

  /// Plays clip from its start (a missing clip is skipped).
  void Play();
  /// Stops the clip and every one-shot voice.
  void Stop();
  /// Plays a clip once over whatever plays; volumeScale multiplies volume [Limit: >= 0]. A missing clip is skipped.
  void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1);
  /// True while the clip or any one-shot voice still sounds.
  bool isPlaying() const;
  /// Real seconds into the clip's current play (wrapped when looping); 0 when it does not play.
  double time() const;

  /// Voices still sounding, the clip's first.
  std::vector<AudioVoice> voices() const;
  /// Volume as heard: volume × the listener's gain, 0 while this source is muted.
  float effectiveVolume() const;

  /// Plays and one-shots actually started (skipped ones not counted), for tests and the window.
  int playCount() const { return playCount_; }
  int oneShotCount() const { return oneShotCount_; }
  /// Play and one-shot requests skipped for a missing clip.
  int skippedCount() const { return skippedCount_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  double Now() const;
  bool Sounding(const AudioVoice& v) const;
  bool clipPlaying_ = false;
  AudioVoice main_;
  std::vector<AudioVoice> oneShots_;
  int playCount_ = 0;
  int oneShotCount_ = 0;
  int skippedCount_ = 0;
};

}  // namespace engine
