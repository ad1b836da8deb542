/*
 * Works out what a source is playing from start times and the real-time clock, with no step per
 * frame. A voice ends once the clock passes its start plus its length. Nothing clears clipPlaying_
 * at that moment, so the queries here always pair it with Sounding.
 */
#include "presentation/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "core/World.h"
#include "presentation/AudioListener.h"

namespace engine {

double AudioSource::Now() const { return world().clock().realtimeSinceStartup; }

// A 0.4 s voice started at 10 sounds until just before 10.4. Looping applies to the main clip only
// and is read live, so switching it off past the first length ends the clip at once.
bool AudioSource::Sounding(const AudioVoice& v) const {
  return (!v.oneShot && loop) || Now() < v.startTime + v.clip.length();
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Play() {
  if (clip.missing()) {
    ++skippedCount_;
    return;
  }
  main_ = {clip, Now(), 1, false};
  clipPlaying_ = true;
  ++playCount_;
}

void AudioSource::Stop() {
  clipPlaying_ = false;
  oneShots_.clear();
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
  if (oneShot.missing()) {
    ++skippedCount_;
    return;
  }
  // Finished voices are dropped here too, so a source fired every frame keeps a short list.
  std::erase_if(oneShots_, [&](const AudioVoice& v) { return !Sounding(v); });
  oneShots_.push_back({oneShot, Now(), std::max(0.0f, volumeScale), true});
  ++oneShotCount_;
}

bool AudioSource::isPlaying() const {
  if (clipPlaying_ && Sounding(main_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [&](const AudioVoice& v) { return Sounding(v); });
}

double AudioSource::time() const {
  if (!clipPlaying_ || !Sounding(main_)) return 0;
  double t = Now() - main_.startTime;
  // 2.5 s into a looping 1 s clip gives 0.5; the length check avoids fmod by zero, which is NaN.
  return loop && main_.clip.length() > 0 ? std::fmod(t, main_.clip.length()) : t;
}

std::vector<AudioVoice> AudioSource::voices() const {
  std::vector<AudioVoice> out;
  if (clipPlaying_ && Sounding(main_)) out.push_back(main_);
  for (const AudioVoice& v : oneShots_)
    if (Sounding(v)) out.push_back(v);
  return out;
}

float AudioSource::effectiveVolume() const {
  if (mute) return 0;
  return std::clamp(volume, 0.0f, 1.0f) * AudioListener::Of(world()).gain();
}

}  // namespace engine
