/*
 * Mirrors the voices of the World's audio sources onto SDL2_mixer channels. Sync compares what the
 * sources report with the voices it started earlier, adjusts volumes, starts new voices and halts
 * those that are gone; clips are loaded on first use and cached until destruction. The mixer may
 * reuse a channel once its sound ends, so channelOwner_ holds the id of the latest voice on each
 * channel, and that id is checked before a recorded channel is changed or queried. Sync and
 * StopAll return at once unless Open has succeeded.
 */
#include "app/window/AudioPlayer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <filesystem>

#include "core/GameObject.h"
#include "core/Log.h"
#include "core/World.h"

namespace app {

AudioPlayer::~AudioPlayer() {
  if (!open_) return;
  // Channels stop before their chunks are freed, since the mixer reads a chunk's samples while it
  // plays.
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  if (ownsSdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioPlayer::Open(const std::string& audioFolder, std::string* error) {
  folder_ = audioFolder;
  auto tryOpen = [&]() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) == 0) return true;
    // Undoes the subsystem start, so that the second attempt initialises SDL audio afresh and
    // takes up the driver hint.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  };
  bool ok = tryOpen();
  if (!ok) {
    // Machines without a sound card (CI) still run the same code on the dummy driver.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    ok = tryOpen();
  }
  if (!ok) {
    if (error) *error = std::string("no audio device: ") + Mix_GetError();
    return false;
  }
  ownsSdlAudio_ = true;
  open_ = true;
  Mix_AllocateChannels(kChannels);
  if (const char* d = SDL_GetCurrentAudioDriver()) driver_ = d;
  return true;
}

Mix_Chunk* AudioPlayer::Chunk(const std::string& clip) {
  // A null entry counts as a hit too, so a clip without a file is searched for, logged and added
  // to missing_ only once.
  if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
  std::filesystem::path file = std::filesystem::path(folder_) / (clip + ".wav");
  Mix_Chunk* chunk = nullptr;
  // Clip names come from scene data: only a plain file name inside the audio folder is read.
  bool plain = !clip.empty() && clip.find('/') == std::string::npos && clip.find('\\') == std::string::npos && clip != "." && clip != "..";
  if (plain && std::filesystem::exists(file)) chunk = Mix_LoadWAV(file.string().c_str());
  if (!chunk) {
    missing_.push_back(clip);
    engine::Log::Warningf("no sound for clip '{}' ({})", clip, file.string());
  }
  chunks_[clip] = chunk;
  return chunk;
}

void AudioPlayer::StopAll() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  voices_.clear();
  std::fill(channelOwner_.begin(), channelOwner_.end(), 0);
}

void AudioPlayer::Sync(engine::World& world) {
  if (!open_) return;
  // Runs parallel to voices_: each voice added below also adds a flag here, so the last loop can
  // index both.
  std::vector<bool> seen(voices_.size(), false);
  for (engine::AudioSource* src : world.FindObjectsOfType<engine::AudioSource>()) {
    if (!src->isActiveAndEnabled()) continue;
    // Rounded to the mixer's steps of 0 to 128: a volume of 0.3 gives 38.4 + 0.5, cut to 38.
    int volume = std::clamp(int(src->effectiveVolume() * MIX_MAX_VOLUME + 0.5f), 0, MIX_MAX_VOLUME);
    for (const engine::AudioVoice& v : src->voices()) {
      // A clip that a source starts again has a new startTime, so it counts as a new voice and not
      // as the old one continuing.
      auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& p) {
        return p.source.get() == src && p.clip == v.clip.name() && p.startTime == v.startTime && p.oneShot == v.oneShot;
      });
      int scaled = std::clamp(int(float(volume) * std::max(0.0f, v.volumeScale)), 0, MIX_MAX_VOLUME);
      if (it != voices_.end()) {
        seen[size_t(it - voices_.begin())] = true;
        // The voice may have ended and its channel gone to another; the id check keeps that other
        // sound's volume untouched.
        if (channelOwner_[size_t(it->channel)] == it->id) Mix_Volume(it->channel, scaled);
        continue;
      }
      Mix_Chunk* chunk = Chunk(v.clip.name());
      if (!chunk) continue;
      // A looping clip loops in the mixer too; the source says when it stops.
      int channel = Mix_PlayChannel(-1, chunk, (!v.oneShot && src->loop) ? -1 : 0);
      // Mix_PlayChannel gives -1 when no channel is free. The voice is then not recorded, so the
      // next Sync tries again if the source still reports it.
      if (channel < 0 || channel >= kChannels) continue;
      Mix_Volume(channel, scaled);
      // Ids start at 1, which leaves 0 in channelOwner_ to mean that no voice owns the channel.
      Voice voice{src, v.clip.name(), v.startTime, v.oneShot, channel, nextId_++};
      channelOwner_[size_t(channel)] = voice.id;
      voices_.push_back(voice);
      seen.push_back(true);
      ++started_;
    }
  }
  // Voices the sources no longer report end now, unless their channel went to a newer voice.
  std::vector<Voice> kept;
  // A voice whose sound has ended stays in the list while its source still reports it; dropping it
  // would make the next Sync start it again.
  for (size_t i = 0; i < voices_.size(); ++i) {
    Voice& v = voices_[i];
    if (seen[i]) {
      kept.push_back(v);
    } else if (channelOwner_[size_t(v.channel)] == v.id) {
      Mix_HaltChannel(v.channel);
      channelOwner_[size_t(v.channel)] = 0;
    }
  }
  voices_ = std::move(kept);
}

}  // namespace app

namespace app {

int AudioPlayer::MixerVolume(const engine::AudioSource& source, bool oneShot) const {
  // Searched from the back, so the newest matching voice that still owns its channel answers. A
  // volume of -1 makes Mix_Volume read the value without changing it.
  for (auto it = voices_.rbegin(); it != voices_.rend(); ++it)
    if (it->source.get() == &source && it->oneShot == oneShot && channelOwner_[size_t(it->channel)] == it->id)
      return Mix_Volume(it->channel, -1);
  return -1;
}

// Without the owner check, Mix_Playing would also say yes for a later voice that took over the
// channel.
bool AudioPlayer::Playing(const engine::AudioSource& source, bool oneShot) const {
  for (const Voice& v : voices_)
    if (v.source.get() == &source && v.oneShot == oneShot && channelOwner_[size_t(v.channel)] == v.id && Mix_Playing(v.channel))
      return true;
  return false;
}

}  // namespace app
