#pragma once
// Plays what the World's audio sources sound through SDL2_mixer: each voice a source reports
// (its clip, its one-shots) gets a mixer channel while it lasts, at the source's volume as heard
// (the listener's mute and the sources' own mute included, which is how the game's "Sound" and
// "Music" settings reach the speakers). Clips are WAV files named after the clip in the audio folder;
// a clip without a file stays silent. Without an audio device the dummy driver is used.
#include <map>
#include <string>
#include <vector>

#include "core/ObjectRef.h"
#include "presentation/AudioSource.h"

struct Mix_Chunk;

namespace engine {
class World;
}

namespace app {

class AudioPlayer {
 public:
  /// Mixer channels: voices beyond this many at once are not heard.
  static constexpr int kChannels = 32;

  AudioPlayer() = default;
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;
  ~AudioPlayer();

  /// Opens the audio device (the dummy driver when there is none); false with the reason when neither opens.
  bool Open(const std::string& audioFolder, std::string* error);
  /// Starts, stops and sets the volume of channels to match the World's sources now.
  void Sync(engine::World& world);
  /// Stops every channel (the window closes or the scene goes).
  void StopAll();

  /// The SDL audio driver in use ("dummy" on machines without sound).
  const std::string& driver() const { return driver_; }
  /// Voices being played now.
  int voiceCount() const { return int(voices_.size()); }
  /// Voices started since opening.
  int startedCount() const { return started_; }
  /// The mixer volume (0 to 128) of a source's clip, or of its newest one-shot; -1 when that voice has no channel.
  int MixerVolume(const engine::AudioSource& source, bool oneShot = false) const;
  /// Whether the mixer still plays a source's clip (or one of its one-shots).
  bool Playing(const engine::AudioSource& source, bool oneShot = false) const;
  /// Names of clips asked for that have no file.
  const std::vector<std::string>& missingClips() const { return missing_; }

 private:
  struct Voice {
    engine::ObjectRef<engine::AudioSource> source;
    std::string clip;
    double startTime;
    bool oneShot;
    int channel;
    uint64_t id;
  };
  Mix_Chunk* Chunk(const std::string& clip);

  bool open_ = false;
  bool ownsSdlAudio_ = false;
  std::string folder_;
  std::string driver_;
  std::map<std::string, Mix_Chunk*> chunks_;  // null for clips without a file
  std::vector<Voice> voices_;
  std::vector<uint64_t> channelOwner_ = std::vector<uint64_t>(kChannels, 0);
  std::vector<std::string> missing_;
  uint64_t nextId_ = 1;
  int started_ = 0;
};

}  // namespace app
