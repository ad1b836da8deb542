// The player's hazards: a laser volume costs 10 health on every entry, and each physics step inside gas
// hands the player's own hit handling one gas hit; both shake the camera following the player.
#include <gtest/gtest.h>

#include "combat/HazardScene.h"
#include "combat/PlayerHazards.h"
#include "shooter/CharacterHealth.h"
#include "shooter/CharacterMotor.h"
#include "shooter/ThirdPersonCamera.h"

namespace combattest {
namespace {

using engine::Vector3;

class HazardTest : public HazardScene {
 protected:
  // The default suits the player tests; the quiet cases pass the name of whichever object they
  // placed.
  float Health(const std::string& who = "Player") { return Get<shooter::CharacterHealth>(who).health(); }
  shooter::ThirdPersonCamera& Camera() { return Get<shooter::ThirdPersonCamera>("PlayerCamera"); }
};

TEST_F(HazardTest, EveryLaserEntryCostsTen) {
  Place("Player", {10, 0.02f, 0});
  EXPECT_FLOAT_EQ(Health(), 90);
  EXPECT_FLOAT_EQ(Camera().shakeIntensity(), 0.5f);
  // The bounds fit a 0.2 s shake of which less than 0.05 s has elapsed since the entry.
  EXPECT_GT(Camera().shakeRemaining(), 0.15);
  EXPECT_LE(Camera().shakeRemaining(), 0.2 + 1e-6);
  Frames(50);
  EXPECT_FLOAT_EQ(Health(), 90) << "once per entry, however long the player stays";
  Place("Player", {20, 0.02f, 0});
  EXPECT_FLOAT_EQ(Health(), 80) << "the second laser";
  // Stepping out to the origin first makes the return a new entry; three entries in all take 100
  // down to 70.
  Place("Player", {0, 0.02f, 0});
  Place("Player", {10, 0.02f, 0});
  EXPECT_FLOAT_EQ(Health(), 70) << "the first laser entered again";
  EXPECT_EQ(Get<kittest::HitLog>("Player").count(), 0) << "a laser deals, it sends no hit";
}

TEST_F(HazardTest, FiftyGasStepsHandOverFiftyHits) {
  Place("Player", {0, 0.02f, 20});  // the step of entry
  // Read after the entry step, so whatever that step cost stays out of the difference measured
  // below.
  float entered = Health();
  Frames(50);                        // fifty physics steps inside
  // Each hit costs 0.2, so fifty cost 10; the tolerance absorbs rounding, as 0.2 has no exact
  // float value.
  EXPECT_NEAR(entered - Health(), 50 * 0.2f, 1e-3);
  EXPECT_FLOAT_EQ(Camera().shakeIntensity(), 0.5f);
  auto& motor = Get<shooter::CharacterMotor>("Player");
  EXPECT_EQ(motor.hitReactionCount(), 1) << "the gas hits' 1 s reaction delay spans the fifty steps";
  EXPECT_EQ(Get<kittest::HitLog>("Player").count(), 0) << "handed to the hit handling, not sent to the object";
  Place("Player", {0, 0.02f, 0});
  float left = Health();
  // Twenty frames of one 0.02 s physics step each make 0.4 s, longer than a 0.2 s shake lasts.
  Frames(20);
  EXPECT_FLOAT_EQ(Health(), left) << "nothing once outside";
  EXPECT_EQ(Camera().shakeIntensity(), 0) << "the last shake has run out";
}

TEST_F(HazardTest, GasCountsEveryPhysicsStepNotEveryFrame) {
  Place("Player", {0, 0.02f, 20});
  float entered = Health();
  // Ten frames of five steps give the same fifty hits and cost 10; one hit a frame would cost only
  // 2.
  for (int i = 0; i < 10; ++i) w.Step(0.1);  // five physics steps a frame
  EXPECT_NEAR(entered - Health(), 50 * 0.2f, 1e-3);
}

struct QuietCase {
  const char* name;
  const char* who;
  Vector3 at;
};

// GoogleTest prints a failing case's parameter through this operator, so the report shows its name
// instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const QuietCase& c) { return os << c.name; }

class HazardQuietTest : public HazardTest, public ::testing::WithParamInterface<QuietCase> {};

TEST_P(HazardQuietTest, NoHarm) {
  const QuietCase& c = GetParam();
  Place(c.who, c.at);
  Frames(20);
  // Twenty gas steps would leave 96 and one laser entry 90, so either kind of harm would show
  // here.
  EXPECT_FLOAT_EQ(Health(c.who), 100);
  EXPECT_EQ(Camera().shakeIntensity(), 0);
}

// The last argument turns each case's name into its test name suffix, so names must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, HazardQuietTest,
                         ::testing::Values(QuietCase{"EnemyInLaser", "Robot", {10, 0.02f, 0}},
                                           QuietCase{"EnemyInGas", "Robot", {0, 0.02f, 20}},
                                           QuietCase{"UntaggedVolume", "Player", {0, 0.02f, 40}}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The lamp carries the component alone, and the single error must name both the object and the
// missing component type.
TEST_F(HazardTest, NeedsACharacterToLoad) {
  auto errors = ErrorsOf(R"({"objects": [{"name": "Lamp", "components": [{"type": "PlayerHazards"}]}]})");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].objectPath, "Lamp");
  EXPECT_NE(errors[0].message.find("CharacterMotor"), std::string::npos);
}

}  // namespace
}  // namespace combattest
