// Effects in a running World: particle effects play for their duration in game time, and AutoDestroy
// removes an object, template copies included, after its lifetime in game time.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/ObjectRef.h"
#include "engine/presentation/PresentationScene.h"
#include "presentation/AutoDestroy.h"
#include "presentation/ParticleEffect.h"
#include "scene/AssetLibrary.h"
#include "scene/Prefab.h"

using namespace engine;
using presentationtest::PresentationScene;
using ::testing::HasSubstr;

namespace {

// Each test starts from a freshly loaded "Effects" scene, which SetUp loads before the body runs.
class Effects : public PresentationScene {
 protected:
  void SetUp() override { Load("Effects"); }
  // Looks the template up in this world's asset library and instantiates it at a fixed place. The
  // returned pointer is raw while the copy may destroy itself, so tests that outlast it hold an
  // ObjectRef.
  GameObject* Blast() {
    Prefab blast(AssetLibrary::Of(w).Template("Blast"));
    return Instantiate(blast, Vector3(1, 2, 3), math::Identity());
  }
};

struct LifetimeCase {
  double timeScale;
  // Works out as lifetime / (0.125 * timeScale): 1.5 / 0.125 = 12 frames at full speed, 1.5 /
  // 0.0625 = 24 at half speed.
  int goneAfterFrame;  // of 0.125 s real time (exact in binary); 0 for never within 40 frames
};

class CopyLifetime : public Effects, public ::testing::WithParamInterface<LifetimeCase> {};

TEST_P(CopyLifetime, ACopyRemovesItselfAfterItsLifetimeInGameTime) {
  w.clock().timeScale = GetParam().timeScale;
  // Time passes before the copy exists, so a lifetime counted from the world's start would end
  // three frames early at full speed and fail the test.
  Frames(3, 0.125);
  GameObject* copy = Blast();
  ASSERT_NE(copy, nullptr);
  ObjectRef<GameObject> root = copy;
  // The child has to be found now, because once the copy is gone there is no transform left to
  // search.
  ObjectRef<GameObject> smoke = &copy->transform().Find("Smoke")->gameObject();
  int goneAt = 0;
  // Stops at the first frame that finds the copy gone. If that never happens goneAt stays 0, which
  // is the value expected when time stands still.
  for (int frame = 1; frame <= 40 && !goneAt; ++frame) {
    w.Step(0.125);
    if (!root) goneAt = frame;
  }
  EXPECT_EQ(goneAt, GetParam().goneAfterFrame);
  if (goneAt) {
    EXPECT_FALSE(smoke) << "its children go with it";
  }
}

// The template's lifetime is 1.5 s of game time.
INSTANTIATE_TEST_SUITE_P(Effects, CopyLifetime,
                         ::testing::Values(LifetimeCase{1.0, 12}, LifetimeCase{0.5, 24}, LifetimeCase{0.0, 0}));

TEST_F(Effects, ACopysEffectsPlayForTheirDurations) {
  GameObject* copy = Blast();
  ASSERT_NE(copy, nullptr);
  ObjectRef<ParticleEffect> flash = copy->GetComponent<ParticleEffect>();
  ObjectRef<ParticleEffect> smoke = copy->transform().Find("Smoke")->gameObject().GetComponent<ParticleEffect>();
  ASSERT_TRUE(flash && smoke);
  EXPECT_TRUE(flash->isPlaying()) << "playOnAwake";
  EXPECT_FALSE(smoke->isPlaying());
  // A default frame is 0.02 s, so 26 frames make 0.52 s, just past the flash's 0.5 s.
  Frames(26);
  EXPECT_FALSE(flash->isPlaying()) << "0.5 s of game time";
  flash->Play();
  EXPECT_TRUE(flash->isPlaying());
  EXPECT_TRUE(smoke->isPlaying()) << "Play reaches the children's effects";
  EXPECT_EQ(smoke->playCount(), 1);
  w.clock().timeScale = 0;
  // In real time these frames last 2 s, longer than both the flash and the copy's lifetime, so
  // either one counting real time would show up below.
  Frames(100);
  EXPECT_TRUE(flash->isPlaying()) << "an effect stands still with game time";
  w.clock().timeScale = 1;
  Frames(26);
  // Game time so far is 26 + 26 frames, or 1.04 s, because the paused frames add nothing.
  ASSERT_TRUE(flash) << "still inside the copy's 1.5 s lifetime";
  EXPECT_FALSE(flash->isPlaying());
  EXPECT_TRUE(smoke->isPlaying());
  // The flash has already ended by itself, yet Stop must still reach the child that is playing.
  flash->Stop();
  EXPECT_FALSE(smoke->isPlaying());
}

TEST_F(Effects, ALoopingEffectPlaysUntilStoppedOrSwitchedOff) {
  ParticleEffect* torch = At("Torch").GetComponent<ParticleEffect>();
  Frames(200);
  EXPECT_TRUE(torch->isPlaying());
  At("Torch").SetActive(false);
  EXPECT_FALSE(torch->isPlaying());
  torch->Play();
  EXPECT_FALSE(torch->isPlaying()) << "nothing plays on an inactive object";
  At("Torch").SetActive(true);
  EXPECT_TRUE(torch->isPlaying());
  torch->Stop();
  EXPECT_FALSE(torch->isPlaying());
}

TEST_F(Effects, LifetimeCountsFromTheFirstActivation) {
  ObjectRef<GameObject> spawner = &At("Spawner");
  // One second passes, about twice the spawner's lifetime, so counting while inactive would
  // already have destroyed it.
  Frames(50);
  EXPECT_TRUE(spawner) << "an inactive object has not started counting";
  EXPECT_FALSE(spawner->GetComponent<AutoDestroy>()->scheduled());
  spawner->SetActive(true);
  Frames(24);
  EXPECT_TRUE(spawner) << "0.48 s after it became active";
  Frames(2);
  EXPECT_FALSE(spawner) << "0.52 s after";
}

TEST_F(Effects, ADisabledAutoDestroyDoesNothing) {
  GameObject& go = w.CreateObject("Kept");
  // The object is inactive while the component is added and set up, so activation first happens
  // with Lifetime and the enabled switch at their final values.
  go.SetActive(false);
  AutoDestroy* d = go.AddComponent<AutoDestroy>();
  d->Lifetime = 0.1f;
  d->SetEnabled(false);
  go.SetActive(true);
  ObjectRef<GameObject> ref = &go;
  // Runs for 0.4 s, four times the lifetime set above.
  Frames(20);
  EXPECT_TRUE(ref);
}

struct BadEffect {
  const char* name;
  // JSON text of one whole component, pasted into the scene as it stands.
  const char* component;
  const char* field;
  const char* message;
};

class EffectData : public PresentationScene, public ::testing::WithParamInterface<BadEffect> {};

TEST_P(EffectData, BadDataIsALoadError) {
  std::string scene = std::string(R"({"objects": [{"name": "Fx", "components": [)") + GetParam().component + "]}]}";
  auto errors = ErrorsOf(scene);
  // Stops the test unless there is exactly one error, because the checks below index errors[0].
  ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "no error" : errors[0].ToString());
  EXPECT_EQ(errors[0].objectPath, "Fx");
  EXPECT_EQ(errors[0].field, GetParam().field);
  EXPECT_THAT(errors[0].message, HasSubstr(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(
    Effects, EffectData,
    ::testing::Values(
        BadEffect{"NegativeLifetime", R"({"type": "AutoDestroy", "fields": {"Lifetime": -1}})", "Lifetime", "at least 0"},
        BadEffect{"ZeroDuration", R"({"type": "ParticleEffect", "fields": {"duration": 0}})", "duration", "above 0"},
        BadEffect{"AnimatorSpeedBelowZero", R"({"type": "Animator", "fields": {"speed": -2}})", "speed", "at least 0"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
