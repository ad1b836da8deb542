// The level's self-contained effects: flickering street lights on the seeded Random, scrolling water,
// ambient sound sources, and objects that keep facing the player.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/Random.h"
#include "core/Time.h"
#include "level/LevelScene.h"
#include "level/LookAtObjectCOntroller.h"
#include "level/StreetLightsCOntroller.h"
#include "presentation/AudioSource.h"
#include "presentation/Material.h"
#include "presentation/MeshRenderer.h"

namespace leveltest {
namespace {

class AmbientTest : public LevelScene {
 protected:
  // One change of the light's look, stamped with game time rather than a frame number, so gaps can
  // be compared with the drawn delays at any frame length.
  struct Switch {
    double time;  // game time of the frame it switched in
    bool lit;
  };
  /// Steps that many frames of dt and records each switch of the street light.
  std::vector<Switch> LightSwitches(int frames, double dt) {
    std::vector<Switch> out;
    // Taken before the first step, so the look the light already has is not counted as a switch.
    bool lit = At("StreetLight/Lit").activeSelf();
    for (int i = 0; i < frames; ++i) {
      Frames(1, dt);
      const bool now = At("StreetLight/Lit").activeSelf();
      EXPECT_NE(now, At("StreetLight/Unlit").activeSelf()) << "exactly one look shows";
      if (now != lit) out.push_back({w.clock().time, now});
      lit = now;
    }
    return out;
  }
};

struct LightCase {
  // Becomes the suffix of the test's name, which gtest limits to letters, digits and underscores
  // and requires to be unique.
  const char* name;
  uint64_t seed;
  double dt;
};
// Lets gtest print the case by name in a failure instead of dumping its bytes.
std::ostream& operator<<(std::ostream& os, const LightCase& c) { return os << c.name; }

class StreetLightTest : public AmbientTest, public ::testing::WithParamInterface<LightCase> {};

// The light's draws are the World's: a generator seeded alike predicts each gap to within one frame.
TEST_P(StreetLightTest, SwitchesWithin075SThenEvery05To2S) {
  const LightCase& c = GetParam();
  // Seeded before the scene loads, so no draw can come ahead of the twin's first. From there the
  // twin must make the same draws in the same order and with the same ranges, or every later
  // prediction is off.
  w.random().Seed(c.seed);
  engine::RandomGenerator same(c.seed);
  Load("Ambient");
  Frames(1, c.dt);  // the light's first frame: its first draw
  double last = w.clock().time;
  double due = last + same.Range(0.0f, level::StreetLightsCOntroller::kFirstMax);
  const std::vector<Switch> switches = LightSwitches(int(std::ceil(60 / c.dt)), c.dt);  // a minute
  // Guards the loop below, which would pass without checking anything on an empty list.
  ASSERT_GT(switches.size(), 20u);
  bool lit = false;
  for (size_t i = 0; i < switches.size(); ++i) {
    SCOPED_TRACE("switch " + std::to_string(i));
    const double gap = switches[i].time - last;
    // A switch can only happen on a frame, so it may come up to one dt after its drawn time but
    // not before it; 1e-4 absorbs rounding.
    EXPECT_GE(gap, i == 0 ? 0.0 : level::StreetLightsCOntroller::kGapMin - 1e-4);
    EXPECT_LE(gap, (i == 0 ? level::StreetLightsCOntroller::kFirstMax : level::StreetLightsCOntroller::kGapMax) + c.dt + 1e-4);
    EXPECT_GE(switches[i].time, due - 1e-4);
    EXPECT_LT(switches[i].time, due + c.dt + 1e-4);
    lit = !lit;
    EXPECT_EQ(switches[i].lit, lit) << "the first switch lights it, then they alternate";
    last = switches[i].time;
    // The next gap counts from the frame that switched, not from the time that was due. With dt
    // 0.1, a switch due at 0.43 happens at 0.5, and a drawn gap of 1.0 then makes the next one due
    // at 1.5.
    due = last + same.Range(level::StreetLightsCOntroller::kGapMin, level::StreetLightsCOntroller::kGapMax);
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, StreetLightTest,
                         ::testing::Values(LightCase{"Seed1", 1, 0.02}, LightCase{"Seed42FineFrames", 42, 0.005},
                                           LightCase{"Seed7CoarseFrames", 7, 0.1}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(AmbientTest, StreetLightsStandStillWhilePaused) {
  Load("Ambient");
  Frames(1);
  engine::Time::SetTimeScale(0);
  // Frames keep running here, only game time stands still, so a light that counted frames or real
  // time would switch.
  const std::vector<Switch> paused = LightSwitches(500, 0.02);  // 10 s of real time
  EXPECT_TRUE(paused.empty()) << paused.size() << " switches while paused";
  EXPECT_FALSE(At("StreetLight/Lit").activeSelf()) << "its first switch comes after game time has passed";
  engine::Time::SetTimeScale(1);
  // Its first switch was drawn before the pause, at most kFirstMax of game time ahead.
  const int firstDue = int(std::ceil(level::StreetLightsCOntroller::kFirstMax / 0.02)) + 1;
  // The extra frame covers a due time that falls just after a frame. Were kFirstMax 0.75, 0.75 /
  // 0.02 = 37.5 would round up to 38, and 39 frames would be run.
  const std::vector<Switch> resumed = LightSwitches(firstDue, 0.02);
  ASSERT_FALSE(resumed.empty()) << "the light switches once game time runs again";
  EXPECT_TRUE(resumed.front().lit);
}

TEST_F(AmbientTest, WaterScrollsItsOwnMaterialWithGameTime) {
  Load("Ambient");
  Frames(50);  // 1 s
  engine::Time::SetTimeScale(0.5);
  Frames(50);  // 0.5 s more
  engine::Time::SetTimeScale(0);
  Frames(50);  // none
  auto offset = [this](const char* name) {
    return Get<engine::MeshRenderer>(name).sharedMaterial->GetTextureOffset("_MainTex");
  };
  // Game time adds up to 1.0 + 0.5 + 0 = 1.5 s, so a speed of 0.2 gives 0.3 and a speed of 0.5
  // gives 0.75. Scrolling by unscaled time would have covered 3 s and doubled both.
  EXPECT_NEAR(offset("River").y, 1.5f * 0.2f, 1e-4f);
  EXPECT_NEAR(offset("Stream").y, 1.5f * 0.5f, 1e-4f) << "its own speed";
  EXPECT_EQ(offset("River").x, 0);
  EXPECT_EQ(offset("Pond"), engine::Vector2(0)) << "the shared material is left alone";
  EXPECT_TRUE(Get<engine::MeshRenderer>("River").hasOwnMaterial());
  EXPECT_EQ(Get<engine::MeshRenderer>("River").sharedMaterial->GetTexture("_MainTex"), "Waves") << "a copy of the shared one";
}

struct AmbientSoundCase {
  const char* name;
  // Only 1 is expected to play among saved values; a key never written is expected to play as
  // well.
  int sound;  // -1: never saved
  bool playing;
};
std::ostream& operator<<(std::ostream& os, const AmbientSoundCase& c) { return os << c.name; }

class AmbientSoundTest : public AmbientTest, public ::testing::WithParamInterface<AmbientSoundCase> {};

TEST_P(AmbientSoundTest, FollowsTheSoundSettingEachTimeItComesOn) {
  const AmbientSoundCase& c = GetParam();
  // The -1 case writes nothing, so the source meets a missing key rather than a stored -1.
  if (c.sound >= 0) saved().SetInt("Sound", c.sound);
  Load("Ambient");
  auto& source = Get<engine::AudioSource>("Wind");
  EXPECT_EQ(source.isPlaying(), c.playing);
  // Stores the opposite setting, then switches the object off and on, since the setting is
  // expected to take effect on activation. The case with 5 starts silent, gets 1 here and must
  // then play.
  saved().SetInt("Sound", c.playing ? 0 : 1);
  At("Wind").SetActive(false);
  At("Wind").SetActive(true);
  EXPECT_EQ(source.isPlaying(), !c.playing);
}

INSTANTIATE_TEST_SUITE_P(Sound, AmbientSoundTest,
                         ::testing::Values(AmbientSoundCase{"Default", -1, true}, AmbientSoundCase{"On", 1, true},
                                           AmbientSoundCase{"Off", 0, false}, AmbientSoundCase{"OtherValueIsOff", 5, false}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(AmbientTest, ALookAtObjectKeepsFacingThePlayer) {
  Begin("Gameplay", 0);
  auto& look = Get<level::LookAtObjectCOntroller>("Turret");
  EXPECT_EQ(look.LookAtObject.get(), gm().currentPlayer.get());
  engine::Transform& turret = At("Turret").transform();
  engine::Transform& player = gm().currentPlayer->transform();
  // Two spots in different directions, so a turret that turned only once would fail on the second.
  for (engine::Vector3 p : {engine::Vector3(-8, 0.02f, 3), engine::Vector3(12, 0.02f, 30)}) {
    player.SetPosition(p);
    Frames(1);
    const engine::Vector3 towards = engine::math::Normalized(player.position() - turret.position());
    // Both vectors have unit length, so the dot product is the cosine of the angle between them;
    // above 0.9999 means within about 0.8 degrees.
    EXPECT_GT(glm::dot(turret.forward(), towards), 1 - 1e-4f);
    // A level right axis rules out roll but still lets the turret pitch up or down to its target.
    EXPECT_NEAR(glm::dot(turret.right(), engine::math::kUp), 0, 1e-4f) << "upright: the world's up is up";
  }
  // Taken before the player is destroyed and compared exactly afterwards, so even a small turn in
  // the frames without a target fails.
  const engine::Quaternion held = turret.rotation();
  w.Destroy(gm().currentPlayer.get());
  Frames(3);
  EXPECT_EQ(look.LookAtObject.get(), nullptr);
  EXPECT_EQ(turret.rotation(), held) << "a removed target leaves it as it was";
}

}  // namespace
}  // namespace leveltest
