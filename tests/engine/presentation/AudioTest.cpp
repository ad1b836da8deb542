// Audio sources in a loaded scene: play, one-shots and stop on real time, lengths from the clip list,
// missing clips skipped, playOnAwake on each enable, and the listener's volume and mute.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/presentation/PresentationScene.h"
#include "presentation/AudioClipLibrary.h"
#include "presentation/AudioListener.h"
#include "presentation/AudioSource.h"

using namespace engine;
using presentationtest::PresentationScene;
using ::testing::HasSubstr;

namespace {

// Loads the "Audio" scene for each test and finds its sources by object path. Sources with
// playOnAwake have already tried to play when a test body starts, so their counters need not be
// zero.
class Audio : public PresentationScene {
 protected:
  void SetUp() override { Load("Audio"); }
  AudioSource& S(const std::string& path) { return Get<AudioSource>(path); }
};

struct LengthCase {
  const char* source;
  double length;  // seconds of real time
};

class ClipLength : public Audio, public ::testing::WithParamInterface<LengthCase> {};

// Looks one frame before and one frame after the end, never at the end itself, where rounding
// could decide the result. For 0.4 s that is 20 frames: after 19 the source still plays at 0.38 s,
// and after 21 it has stopped and its time is back at 0.
TEST_P(ClipLength, PlayingStopsAfterTheClipsLengthInRealTime) {
  AudioSource& s = S(GetParam().source);
  w.clock().timeScale = 0;  // audio runs on real time: a paused game does not hold it
  s.Play();
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(s.playCount(), 1);
  // Adding 0.5 rounds to the nearest frame; plain truncation could lose one when the division
  // lands just below a whole number.
  int frames = int(GetParam().length / 0.02 + 0.5);
  Frames(frames - 1);
  EXPECT_TRUE(s.isPlaying()) << "one frame before the end";
  EXPECT_NEAR(s.time(), GetParam().length - 0.02, 1e-6);
  Frames(2);
  EXPECT_FALSE(s.isPlaying()) << "one frame after the end";
  EXPECT_DOUBLE_EQ(s.time(), 0);
}

// "Shot" is listed at 0.4 s; "Unlisted" is not in the clip list and lasts the default second.
INSTANTIATE_TEST_SUITE_P(Audio, ClipLength, ::testing::Values(LengthCase{"Gun", 0.4}, LengthCase{"Speaker", 1.0}));

TEST_F(Audio, PlayOnAwakeStartsTheLoopAndDeactivationStopsIt) {
  AudioSource& music = S("Music");
  EXPECT_EQ(music.clip.name(), "Theme");
  EXPECT_DOUBLE_EQ(music.clip.length(), 3.0);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_EQ(music.playCount(), 1);
  Frames(400);  // 8 s: the loop goes round
  EXPECT_TRUE(music.isPlaying());
  // 8 s less two full rounds of the 3 s clip leaves 2 s.
  EXPECT_NEAR(music.time(), 2.0, 1e-6);
  // Takes effect at once: the source is silent, and later playing again, without a frame in
  // between.
  At("Music").SetActive(false);
  EXPECT_FALSE(music.isPlaying());
  At("Music").SetActive(true);
  EXPECT_TRUE(music.isPlaying()) << "playOnAwake plays again on each enable";
  // One play from loading and one from this enable; going round the loop does not count as a play.
  EXPECT_EQ(music.playCount(), 2);
  EXPECT_FALSE(S("Gun").isPlaying()) << "no playOnAwake: silent until played";
}

// The first shot runs from 0 to 0.4 s. The second shot and the 3 s theme both start at 0.2 s, so
// the second ends at 0.6 s and the theme sounds on. One-shots have their own counter and leave
// both playCount and the source's clip unchanged.
TEST_F(Audio, OneShotsOverlapAndLeaveTheClipAlone) {
  AudioSource& gun = S("Gun");
  AudioClip theme = AudioClipLibrary::Of(w).Get("Theme");
  gun.PlayOneShot(gun.clip);
  Frames(10);
  gun.PlayOneShot(gun.clip, 0.5f);
  gun.PlayOneShot(theme);
  EXPECT_EQ(gun.oneShotCount(), 3);
  EXPECT_EQ(gun.playCount(), 0);
  EXPECT_EQ(gun.clip.name(), "Shot");
  ASSERT_EQ(gun.voices().size(), 3u);
  // Voices are listed in the order they started, so index 1 is the second shot.
  EXPECT_FLOAT_EQ(gun.voices()[1].volumeScale, 0.5f);
  Frames(12);  // the first shot ended at 0.4 s
  EXPECT_EQ(gun.voices().size(), 2u);
  // 32 frames in all, or 0.64 s. The finished shots have left the list and the theme has moved up
  // to index 0.
  Frames(10);  // the second at 0.6 s
  ASSERT_EQ(gun.voices().size(), 1u);
  EXPECT_EQ(gun.voices()[0].clip.name(), "Theme");
  EXPECT_TRUE(gun.isPlaying()) << "a one-shot still sounding counts as playing";
}

TEST_F(Audio, StopEndsTheClipAndEveryOneShot) {
  AudioSource& music = S("Music");
  music.PlayOneShot(AudioClipLibrary::Of(w).Get("Shot"));
  // The looping clip is a voice too, so one one-shot makes two.
  ASSERT_EQ(music.voices().size(), 2u);
  music.Stop();
  EXPECT_FALSE(music.isPlaying());
  EXPECT_TRUE(music.voices().empty());
  Frames(5);
  EXPECT_FALSE(music.isPlaying()) << "a stopped loop stays stopped";
}

TEST_F(Audio, MissingClipsAreSkipped) {
  AudioSource& quiet = S("Quiet");
  EXPECT_TRUE(quiet.clip.missing());
  EXPECT_EQ(quiet.skippedCount(), 1) << "its playOnAwake found no clip";
  quiet.Play();
  quiet.PlayOneShot(AudioClip());
  quiet.PlayOneShot(AudioClipLibrary::Of(w).Get(""));
  EXPECT_FALSE(quiet.isPlaying());
  EXPECT_EQ(quiet.playCount(), 0);
  EXPECT_EQ(quiet.oneShotCount(), 0);
  // The skip during loading plus the three requests above. A skipped request raises neither
  // playCount nor oneShotCount.
  EXPECT_EQ(quiet.skippedCount(), 4);
  // The source is not spoiled by earlier skips: once it has a clip, the next Play works.
  quiet.clip = AudioClipLibrary::Of(w).Get("Shot");
  quiet.Play();
  EXPECT_TRUE(quiet.isPlaying());
}

// The effective volume is the source's own volume times the listener's, here 0.5 * 0.5 = 0.25, and
// a mute on either side brings it to 0.
TEST_F(Audio, TheListenerScalesAndMutesEverySource) {
  AudioSource& music = S("Music");
  AudioListener& listener = AudioListener::Of(w);
  EXPECT_FLOAT_EQ(music.effectiveVolume(), 0.5f);
  listener.SetVolume(0.5f);
  EXPECT_FLOAT_EQ(music.effectiveVolume(), 0.25f);
  listener.SetMute(true);
  EXPECT_FLOAT_EQ(music.effectiveVolume(), 0.0f);
  EXPECT_TRUE(music.isPlaying()) << "muting silences; it does not stop";
  listener.SetMute(false);
  // A value above the range is clamped to 1 here, whereas an out-of-range volume in scene data is
  // a load error.
  listener.SetVolume(7);
  EXPECT_FLOAT_EQ(listener.volume(), 1.0f);
  // The listener is unmuted and at full volume by now, so the silence comes from the source's own
  // mute.
  music.mute = true;
  EXPECT_FLOAT_EQ(music.effectiveVolume(), 0.0f);
}

struct BadAudio {
  const char* name;
  // The whole "fields" object as JSON text, pasted into the scene unchanged.
  const char* fields;
  const char* field;
  const char* message;
};

class AudioData : public PresentationScene, public ::testing::WithParamInterface<BadAudio> {};

// Builds a scene with a single source and expects exactly one error. The field must match in full,
// while the message needs to contain just the given part.
TEST_P(AudioData, BadDataIsALoadError) {
  std::string scene = std::string(R"({"objects": [{"name": "Radio", "components": [{"type": "AudioSource", "fields": )") +
                      GetParam().fields + "}]}]}";
  auto errors = ErrorsOf(scene);
  ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "no error" : errors[0].ToString());
  EXPECT_EQ(errors[0].objectPath, "Radio");
  EXPECT_EQ(errors[0].field, GetParam().field);
  EXPECT_THAT(errors[0].message, HasSubstr(GetParam().message));
}

// The volumes lie just outside either end of the range, and the number for a clip has the wrong
// JSON type.
INSTANTIATE_TEST_SUITE_P(Audio, AudioData,
                         ::testing::Values(BadAudio{"LoudVolume", R"({"volume": 1.5})", "volume", "0 to 1"},
                                           BadAudio{"NegativeVolume", R"({"volume": -0.1})", "volume", "0 to 1"},
                                           BadAudio{"ClipAsNumber", R"({"clip": 3})", "clip", "a clip name or null"}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
