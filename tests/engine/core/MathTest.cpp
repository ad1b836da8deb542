// Rotation conventions game code relies on: Y up, +Z forward, Euler degrees applied Z, X, then Y.
#include <gtest/gtest.h>

#include "core/Math.h"

using namespace engine;

namespace {

// Checks rotations by what they do to the axes and by the angle between them, not by quaternion
// components, and then the stepping and blending helpers. The Euler cases settle which way
// positive angles turn, and later tests build their rotations with the same function. ExpectNear
// allows an absolute error on each component.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Math, EulerTurnsTheAxesAsGameCodeExpects) {
  struct Case {
    Vector3 euler, forward, up;
  };
  const Case cases[] = {
      {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},    // yaw right
      {{-90, 0, 0}, {0, 1, 0}, {0, 0, -1}},  // pitch up
      {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},   // roll left
      {{0, 180, 0}, {0, 0, -1}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    Quaternion q = math::Euler(c.euler);
    ExpectNear(q * math::kForward, c.forward);
    ExpectNear(q * math::kUp, c.up);
  }
}

TEST(Math, EulerAnglesReadBackWithinZeroTo360) {
  const Vector3 cases[] = {{10, 20, 30}, {350, 90, 0}, {45, 300, 200}, {0, 0, 0}, {80, 179, 1}};
  for (Vector3 e : cases) {
    Vector3 back = math::EulerAngles(math::Euler(e));
    // Different angle triples can describe one rotation, so the rotations are compared rather than
    // the numbers read back.
    EXPECT_LT(math::Angle(math::Euler(back), math::Euler(e)), 1e-2f) << e.x << " " << e.y << " " << e.z;
    for (float v : {back.x, back.y, back.z}) {
      EXPECT_GE(v, 0.0f);
      EXPECT_LT(v, 360.0f);
    }
  }
}

TEST(Math, AngleIsExactForNearlyEqualRotations) {
  Quaternion q = math::Euler(0, 90, 0);
  // Near equality an arccosine is too coarse in float: a dot product one step below 1, about 1 -
  // 6e-8, already reads as some 0.04 degrees.
  Quaternion rounded = glm::normalize(Quaternion(q.w * 1.0000001f, q.x, q.y * 0.9999999f, q.z));
  EXPECT_LT(math::Angle(q, rounded), 1e-3f);
  EXPECT_LT(math::Angle(q, -q), 1e-3f) << "q and -q are the same rotation";
  EXPECT_NEAR(math::Angle(math::Identity(), math::Euler(0, 30, 0)), 30.0f, 1e-3f);
  // Subtracting the yaws gives 340; the short way round is 20.
  EXPECT_NEAR(math::Angle(math::Euler(0, 170, 0), math::Euler(0, -170, 0)), 20.0f, 1e-3f);
}

TEST(Math, RotateTowardsStopsAtTheTarget) {
  Quaternion from = math::Identity(), to = math::Euler(0, 90, 0);
  EXPECT_NEAR(math::Angle(math::RotateTowards(from, to, 30), from), 30.0f, 1e-2f);
  // The step of 200 is more than the 90 degrees left, so the result is the target itself.
  EXPECT_LT(math::Angle(math::RotateTowards(from, to, 200), to), 1e-3f);
}

TEST(Math, LookRotationFacesForwardAndKeepsUp) {
  ExpectNear(math::LookRotation({1, 0, 0}) * math::kForward, {1, 0, 0});
  ExpectNear(math::LookRotation({0, 0, -5}) * math::kUp, {0, 1, 0});
  // Straight up has no yaw to keep: any upright frame will do, as long as it faces up.
  ExpectNear(math::LookRotation({0, 3, 0}) * math::kForward, {0, 1, 0});
  // A zero vector has no direction, and the result is no rotation.
  EXPECT_LT(math::Angle(math::LookRotation({0, 0, 0}), math::Identity()), 1e-3f);
}

TEST(Math, MoveTowardsNeverOvershoots) {
  ExpectNear(math::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
  ExpectNear(math::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), {1, 0, 0});
  // The factor is held to 0..1; unclamped, 1.5 would give 5 and -1 would give 0.
  EXPECT_EQ(math::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
  EXPECT_EQ(math::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
}

}  // namespace
