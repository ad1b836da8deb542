// The character motor walks its capsule by the input relative to the aim, turns the body with the aim,
// falls to the ground, takes a new facing when the game places it, and stands still once dead.
#include <gtest/gtest.h>

#include "physics/CharacterController.h"
#include "shooter/CharacterMotor.h"
#include "shooter/KitScene.h"
#include "shooter/ThirdPersonCamera.h"
#include "shooter/ThirdPersonInput.h"

namespace kittest {
namespace {

using engine::Vector3;
using shooter::CharacterMotor;
using shooter::InputFrame;

class MotorTest : public KitScene {
 protected:
  // Steps a few frames after loading before the start position is taken, so the first settling on
  // the ground does not count as movement.
  void SetUp() override {
    Load("Walk");
    Frames(5);
    start = Motor().transform().position();
  }
  CharacterMotor& Motor() { return Get<CharacterMotor>("Player"); }
  // Input that is given once keeps moving the character over the following frames: the walk test
  // gives it once and then steps 25 frames.
  void Give(InputFrame f) { Get<shooter::ThirdPersonInput>("Player").Give(f); }
  Vector3 start;
};

struct WalkCase {
  const char* name;
  float aimYaw;
  // Input relative to the aim: x is to the right, y is forward.
  engine::Vector2 move;
  Vector3 direction;  // expected world direction of travel
};

std::ostream& operator<<(std::ostream& os, const WalkCase& c) { return os << c.name; }

// Directions are worked out from the yaw: at 90 degrees forward is +x. At 180 degrees forward is
// -z and right is -x, so {1, 1} leads to (-1, 0, -1), divided by its length to give a unit vector.
const WalkCase kWalks[] = {
    {"ForwardAlongTheAim", 0, {0, 1}, {0, 0, 1}},
    {"ForwardAimingRight", 90, {0, 1}, {1, 0, 0}},
    {"StrafeRight", 0, {1, 0}, {1, 0, 0}},
    {"BackwardAimingRight", 90, {0, -1}, {-1, 0, 0}},
    {"DiagonalIsNoFaster", 180, {1, 1}, Vector3(-1, 0, -1) / std::sqrt(2.0f)},
};

class WalkTest : public MotorTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(WalkTest, MovesRelativeToTheAimAtWalkSpeed) {
  const WalkCase& c = GetParam();
  InputFrame f;
  f.aimAlong = true;
  f.aimDirection = engine::math::Euler(0, c.aimYaw, 0) * engine::math::kForward;
  Give(f);
  // One frame with the aim alone turns the character first, and the start is taken again after it,
  // so the turn does not disturb the measured travel.
  Frames(1);
  start = Motor().transform().position();
  f.move = c.move;
  Give(f);
  Frames(25);  // 0.5 s at 4 m/s
  Vector3 travel = Motor().transform().position() - start;
  // Height is dropped, since only travel over the ground is measured.
  travel.y = 0;
  // 25 frames of 0.02 s at 4 m/s make 2 m. The diagonal case must give 2 m too; adding both inputs
  // at full speed would give about 2.83 m.
  EXPECT_NEAR(glm::length(travel), 2.0f, 0.2f);
  // The dot product of two unit vectors is 1 when they point the same way; the tolerance allows
  // about 2.5 degrees.
  EXPECT_NEAR(glm::dot(engine::math::Normalized(travel), c.direction), 1, 1e-3);
  EXPECT_NEAR(engine::math::Angle(Motor().transform().rotation(), engine::math::Euler(0, c.aimYaw, 0)), 0, 0.5)
      << "the body turned with the aim";
}

INSTANTIATE_TEST_SUITE_P(Moves, WalkTest, ::testing::ValuesIn(kWalks),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(MotorTest, LookTurnsTheAimByDegrees) {
  InputFrame f;
  f.look = {30, 10};
  Give(f);
  Frames(1);
  Give(InputFrame{});
  Frames(3);
  EXPECT_NEAR(Motor().aimYaw(), 30, 1e-4) << "a look turn is used once";
  EXPECT_NEAR(Motor().aimPitch(), 10, 1e-4);
  // Pitch is already 10, so this asks for 210 degrees and must end at the limit.
  f.look = {0, 200};
  Give(f);
  Frames(1);
  EXPECT_NEAR(Motor().aimPitch(), 80, 1e-4) << "pitch stops at 80 degrees";
}

TEST_F(MotorTest, WallStopsTheCapsule) {
  InputFrame f;
  f.move = {0, 1};
  Give(f);
  Frames(150);  // 3 s would be 12 m; the wall's near face is 5.5 m ahead
  EXPECT_LT(Motor().transform().position().z, 5.5f - 0.4f + 0.05f);
  // The lower bound shows that the character got as far as the wall and did not stop early; the
  // line above shows it did not pass through.
  EXPECT_GT(Motor().transform().position().z, 4.5f);
}

TEST_F(MotorTest, FallsToTheGround) {
  auto& controller = Get<engine::CharacterController>("Faller");
  // Still in the air after the five frames of SetUp, so the landing checked below really happens
  // within this test.
  EXPECT_FALSE(controller.isGrounded());
  Frames(60);
  EXPECT_TRUE(controller.isGrounded());
  EXPECT_NEAR(At("Faller").transform().position().y, 0, 0.1f);
}

TEST_F(MotorTest, PlacedByTheGameTakesTheNewFacing) {
  // Starts from an aim of 45 degrees, so the 180 expected later can only come from the placement.
  Motor().SetAim(45, 0);
  Frames(10);
  engine::Transform& marker = At("Start").transform();
  // Only the transform is written. The motor has to notice the new rotation and take it as its
  // aim, or it would turn the body back to 45 degrees.
  Motor().transform().SetPositionAndRotation(marker.position(), marker.rotation());
  Frames(2);
  EXPECT_NEAR(Motor().aimYaw(), 180, 1e-3);
  EXPECT_NEAR(Motor().transform().position().x, -30, 0.05f);
  auto& camera = Get<shooter::ThirdPersonCamera>("PlayerCamera");
  // At a yaw of 180 degrees the character faces -z, so behind it means a larger z.
  EXPECT_GT(camera.transform().position().z, Motor().transform().position().z) << "the camera stays behind";
}

// Gives both a move and a look turn after death; neither may have an effect.
TEST_F(MotorTest, DeadMotorStandsStill) {
  Motor().Die();
  InputFrame f;
  f.move = {0, 1};
  f.look = {90, 0};
  Give(f);
  Frames(25);
  EXPECT_NEAR(glm::length(Motor().transform().position() - start), 0, 0.02f);
  EXPECT_NEAR(Motor().aimYaw(), 0, 1e-4);
}

}  // namespace
}  // namespace kittest
