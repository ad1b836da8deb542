// The scenes' sounds through SDL's mixer on its dummy driver: each sounding voice of an audio source
// gets a channel at the source's volume as heard (its own mute, the listener's mute), stopped and
// disabled sources free theirs, one-shots play over the clip, and clips without a file (or named
// outside the audio folder) stay silent.
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "EngineTypes.h"
#include "app/window/AudioPlayer.h"
#include "core/GameObject.h"
#include "core/World.h"
#include "presentation/AudioClipLibrary.h"
#include "presentation/AudioListener.h"
#include "presentation/AudioSource.h"
#include "scene/SceneManager.h"
#include "scene/TypeRegistry.h"

namespace {

class Sounds : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::RegisterEngineTypes(engine::TypeRegistry::Global());
    w.SetAssetRoot(TREVANIX_TEST_DATA "/window");
    ASSERT_TRUE(engine::SceneManager::Of(w).LoadSceneNow("Sounds"));
    std::string error;
    ASSERT_TRUE(player.Open(TREVANIX_TEST_DATA "/window/audio", &error)) << error;
  }
  /// The audio source at a path; ends the test with a failure naming the path when there is none.
  engine::AudioSource& Source(const char* path) {
    engine::GameObject* go = w.FindByPath(path);
    engine::AudioSource* source = go ? go->GetComponent<engine::AudioSource>() : nullptr;
    if (!source) throw std::runtime_error(std::string("no audio source at ") + path);
    return *source;
  }
  void Frame() {
    w.Step(0.02);
    player.Sync(w);
  }

  engine::World w;
  app::AudioPlayer player;
};

TEST_F(Sounds, PlaysEachSoundingClipAtItsVolumeAsHeard) {
  Frame();
  EXPECT_EQ(player.driver(), "dummy");
  EXPECT_TRUE(player.Playing(Source("Music")));
  EXPECT_EQ(player.MixerVolume(Source("Music")), 64) << "half of the mixer's 128";
  EXPECT_EQ(player.MixerVolume(Source("Muted")), 0) << "a muted source plays on, unheard";
  EXPECT_EQ(player.MixerVolume(Source("Quiet")), -1) << "a source that was not played";
  EXPECT_EQ(player.voiceCount(), 2);

  engine::AudioListener::Of(w).SetMute(true);  // the window lost its focus
  Frame();
  EXPECT_EQ(player.MixerVolume(Source("Music")), 0);
  engine::AudioListener::Of(w).SetMute(false);
  Frame();
  EXPECT_EQ(player.MixerVolume(Source("Music")), 64);
  EXPECT_EQ(player.startedCount(), 2) << "volume changes do not restart a voice";
}

TEST_F(Sounds, ClipsWithoutAFileInTheAudioFolderStaySilent) {
  Frame();
  EXPECT_EQ(player.MixerVolume(Source("Missing")), -1);
  EXPECT_EQ(player.MixerVolume(Source("Outside")), -1);
  EXPECT_EQ(player.missingClips(), (std::vector<std::string>{"NoSuchClip", "../scenes/Sounds"}));
  Frame();
  EXPECT_EQ(player.missingClips().size(), 2u) << "each missing clip is looked for once";
}

TEST_F(Sounds, OneShotsPlayOverTheClipAndStoppedSourcesFallSilent) {
  Frame();
  engine::AudioSource& music = Source("Music");
  music.PlayOneShot(engine::AudioClipLibrary::Of(w).Get("Beep"), 0.5f);
  Frame();
  EXPECT_TRUE(player.Playing(music));
  EXPECT_EQ(player.MixerVolume(music, true), 32) << "the one-shot's own scale on the source's volume";
  EXPECT_EQ(player.voiceCount(), 3);

  music.Stop();
  Frame();
  EXPECT_FALSE(player.Playing(music));
  EXPECT_FALSE(player.Playing(music, true));

  Source("Muted").gameObject().SetActive(false);
  Frame();
  EXPECT_FALSE(player.Playing(Source("Muted")));
  EXPECT_EQ(player.voiceCount(), 0);

  Source("Quiet").Play();
  Frame();
  EXPECT_EQ(player.MixerVolume(Source("Quiet")), 128) << "a clip played from code gets its channel";
}

}  // namespace
