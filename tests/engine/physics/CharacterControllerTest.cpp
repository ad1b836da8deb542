// CharacterController.Move as a motor drives it, frame by frame: standing on the ground, sliding
// along a wall, climbing a step and stopping at a ledge.
#include <gmock/gmock.h>

#include "engine/physics/PhysicsFixture.h"
#include "support/StepUntil.h"

using namespace physicstest;

namespace {

class Controller : public PhysicsTest {
 protected:
  Controller() { Load("controller.json"); }
  CharacterController& cc() { return Get<CharacterController>("Player"); }
  Vector3 feet() { return Obj("Player").transform().position(); }
  /// One frame: the motor moves by velocity (m/s) plus a steady pull down, then the frame runs.
  void Walk(Vector3 velocity) {
    cc().Move((velocity + Vector3(0, -2, 0)) * float(kStep));
    Steps(1);
  }
};

TEST_F(Controller, FallsOntoTheGroundAndStandsThere) {
  EXPECT_FALSE(cc().isGrounded());
  for (int i = 0; i < 20; ++i) Walk(Vector3(0));
  EXPECT_TRUE(cc().isGrounded());
  EXPECT_TRUE(cc().collisionFlags() & CollisionBelow);
  // The capsule's bottom rests skinWidth above the ground.
  EXPECT_NEAR(feet().y, 0.02f, 0.01f);
  EXPECT_NEAR(feet().x, 0, 1e-4);
  const Vector3 rested = feet();
  for (int i = 0; i < 20; ++i) Walk(Vector3(0));
  EXPECT_NEAR(glm::length(feet() - rested), 0, 1e-3);
}

TEST_F(Controller, SlidesAlongAWallItWalksInto) {
  for (int i = 0; i < 5; ++i) Walk(Vector3(0));
  // Diagonally into the wall at z = 2.9 (its near face): the z part is stopped, the x part goes on.
  for (int i = 0; i < 100; ++i) Walk({3, 0, 3});
  EXPECT_LE(feet().z, 2.9f - 0.5f);
  EXPECT_GT(feet().z, 2.9f - 0.5f - 0.05f);
  EXPECT_GT(feet().x, 5.5f);
  EXPECT_TRUE(cc().isGrounded());
  EXPECT_NEAR(feet().y, 0.02f, 0.01f);
  EXPECT_NEAR(cc().velocity().x, 3, 0.1f);
}

TEST_F(Controller, ClimbsAStepBelowStepOffsetAndStopsAtAHigherLedge) {
  for (int i = 0; i < 5; ++i) Walk(Vector3(0));
  // Towards -x: a 0.2 m step from x = -2.5 to -3.5, then a 0.6 m ledge from x = -5.5.
  float highest = 0;
  ASSERT_TRUE(testsupport::StepUntil([&] { return feet().x <= -3.2f; },
                                     [&] {
                                       Walk({-2, 0, 0});
                                       highest = std::max(highest, feet().y);
                                     },
                                     200, "the feet past x = -3.2 on the step"));
  EXPECT_NEAR(feet().y, 0.22f, 0.02f);  // on top of the step
  EXPECT_TRUE(cc().isGrounded());
  for (int i = 0; i < 100; ++i) Walk({-2, 0, 0});
  EXPECT_LT(highest, 0.3f);
  EXPECT_NEAR(feet().x, -5.5f + 0.5f, 0.05f);  // against the ledge
  EXPECT_NEAR(feet().y, 0.02f, 0.01f);
  EXPECT_TRUE(cc().collisionFlags() & CollisionSides);
}

TEST_F(Controller, DoesNotMoveWhileSwitchedOff) {
  for (int i = 0; i < 5; ++i) Walk(Vector3(0));
  const Vector3 at = feet();
  cc().SetEnabled(false);
  EXPECT_EQ(cc().Move({1, 0, 0}), CollisionNone);
  EXPECT_EQ(feet(), at);
}

}  // namespace
