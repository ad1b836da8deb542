// The kit's sound players (ambient sources, a character's voice) sound only while saved "Sound" is 1.
#include <gtest/gtest.h>

#include "presentation/AudioSource.h"
#include "shooter/CharacterHealth.h"
#include "shooter/HitReceiver.h"
#include "shooter/KitScene.h"
#include "storage/SavedState.h"

namespace kittest {
namespace {

struct SoundCase {
  const char* name;
  int saved;  // -1: never saved
  bool on;
};

std::ostream& operator<<(std::ostream& os, const SoundCase& c) { return os << c.name; }

class SoundTest : public KitScene, public ::testing::WithParamInterface<SoundCase> {
 protected:
  void SetUp() override {
    // Saved before the scene loads, so sources that start with the scene already find the setting.
    // A negative value leaves the key absent, which must count as on.
    if (GetParam().saved >= 0) w.savedState().SetInt("Sound", GetParam().saved);
    Load("Sounds");
    Frames(1);
  }
};

TEST_P(SoundTest, AmbientPlaysOnlyWithTheSetting) {
  EXPECT_EQ(Get<engine::AudioSource>("Rain").isPlaying(), GetParam().on);
}

// Two hits of 60 are used so that the first leaves the player alive and the second kills. Each hit
// grunts and the death adds a scream, which makes 3 one-shots; with the setting off the hits still
// land but none is played.
TEST_P(SoundTest, CharacterVoiceOnlyWithTheSetting) {
  shooter::HitRecord hit;
  hit.damage = 60;
  shooter::SendHit(&At("Player"), hit);
  shooter::SendHit(&At("Player"), hit);  // the second kills
  EXPECT_EQ(Get<engine::AudioSource>("Player").oneShotCount(), GetParam().on ? 3 : 0) << "two grunts, one scream";
}

INSTANTIATE_TEST_SUITE_P(Settings, SoundTest,
                         ::testing::Values(SoundCase{"NeverSaved", -1, true}, SoundCase{"On", 1, true},
                                           SoundCase{"Off", 0, false}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Has no parameter, because the setting changes in the middle of the test.
class AmbientSwitchTest : public KitScene {};

TEST_F(AmbientSwitchTest, StopsWhenTheSettingGoesOff) {
  Load("Sounds");
  // Nothing is saved yet, so the rain plays by default; asserting that first keeps the final check
  // from passing on a sound that never started.
  Frames(2);
  ASSERT_TRUE(Get<engine::AudioSource>("Rain").isPlaying());
  // Changed while the sound is running: the setting has to be looked at again during play, and one
  // frame must be enough to stop the source.
  w.savedState().SetInt("Sound", 0);
  Frames(1);
  EXPECT_FALSE(Get<engine::AudioSource>("Rain").isPlaying());
}

}  // namespace
}  // namespace kittest
