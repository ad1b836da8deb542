// Rays against boxes, spheres and capsules, turned and offset, alone and as parts of one body: the hit
// point, normal and distance within 1e-5 m of answers worked out by hand, and misses that graze by
// 1e-5 m. Bullet's own cast misses by up to a millimetre, so its grazing answers fail here.
#include <gmock/gmock.h>

#include <optional>

#include "core/Math.h"
#include "engine/physics/PhysicsFixture.h"

using namespace physicstest;

namespace {

constexpr float kExact = 1e-5f;

enum class Shape { Box, Sphere, Capsule, BoxAndSphere };

struct Expected {
  Vector3 point, normal;
  float distance;
};

struct ExactCase {
  const char* name;
  Shape shape;
  Vector3 position, euler;
  Vector3 origin, direction;
  float length;
  std::optional<Expected> hit;  // none: the ray must miss
};
void PrintTo(const ExactCase& c, std::ostream* os) { *os << c.name; }

class ExactRays : public PhysicsTest, public ::testing::WithParamInterface<ExactCase> {
 protected:
  // Box: a 2 m cube. Sphere: radius 1 about (0, 1, 0). Capsule: radius 0.5, 3 m tall along Y (end
  // centres 1 m either side). BoxAndSphere: a kinematic body of a 1 m cube and a 0.5 m sphere 3 m
  // ahead of it on Z.
  void Make(const ExactCase& c) {
    GameObject& go = w.CreateObject("Target");
    go.transform().SetPosition(c.position);
    go.transform().SetRotation(math::Euler(c.euler));
    switch (c.shape) {
      case Shape::Box:
        go.AddComponent<BoxCollider>()->size = {2, 2, 2};
        break;
      case Shape::Sphere: {
        auto* s = go.AddComponent<SphereCollider>();
        s->radius = 1;
        s->center = {0, 1, 0};
        break;
      }
      case Shape::Capsule: {
        auto* s = go.AddComponent<CapsuleCollider>();
        s->radius = 0.5f;
        s->height = 3;
        s->direction = 1;
        break;
      }
      case Shape::BoxAndSphere: {
        go.AddComponent<Rigidbody>()->isKinematic = true;
        go.AddComponent<BoxCollider>()->size = {1, 1, 1};
        auto* s = go.AddComponent<SphereCollider>();
        s->radius = 0.5f;
        s->center = {0, 0, 3};
        break;
      }
    }
    Steps(1);
  }
};

TEST_P(ExactRays, HitPointNormalAndDistanceMatchTheGeometry) {
  const ExactCase& c = GetParam();
  Make(c);
  auto hit = physics().Raycast(c.origin, c.direction, c.length);
  if (!c.hit) {
    EXPECT_FALSE(hit) << "hit at " << hit->point.x << " " << hit->point.y << " " << hit->point.z;
    return;
  }
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "Target");
  EXPECT_NEAR(hit->distance, c.hit->distance, kExact);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(hit->point[i], c.hit->point[i], kExact) << "point axis " << i;
    EXPECT_NEAR(hit->normal[i], c.hit->normal[i], kExact) << "normal axis " << i;
  }
}

constexpr Vector3 kForward{0, 0, 1}, kDown{0, -1, 0}, kBack{0, 0, -1};
constexpr float kHalf = 0.70710678f;  // sin 45°

INSTANTIATE_TEST_SUITE_P(
    Physics, ExactRays,
    ::testing::Values(
        ExactCase{"BoxFace", Shape::Box, {0, 0, 5}, {0, 0, 0}, {0.3f, -0.2f, 0}, kForward, 100,
                  Expected{{0.3f, -0.2f, 4}, {0, 0, -1}, 4}},
        ExactCase{"BoxJustInsideItsEdge", Shape::Box, {0, 0, 5}, {0, 0, 0}, {0.99999f, 0, 0}, kForward, 100,
                  Expected{{0.99999f, 0, 4}, {0, 0, -1}, 4}},
        ExactCase{"BoxGrazedPastItsEdge", Shape::Box, {0, 0, 5}, {0, 0, 0}, {1.00001f, 0, 0}, kForward, 100,
                  std::nullopt},
        ExactCase{"BoxBeyondTheRaysEnd", Shape::Box, {0, 0, 5}, {0, 0, 0}, {0, 0, 0}, kForward, 3.99999f,
                  std::nullopt},
        ExactCase{"BoxJustWithinTheRaysEnd", Shape::Box, {0, 0, 5}, {0, 0, 0}, {0, 0, 0}, kForward, 4.00001f,
                  Expected{{0, 0, 4}, {0, 0, -1}, 4}},
        // A cube turned 45° about Y is a diamond: its near right face runs from (0, 3.58579) to
        // (1.41421, 5) in X, Z, so at X 0.5 it lies at Z 4.08579.
        ExactCase{"TurnedBoxFace", Shape::Box, {0, 0, 5}, {0, 45, 0}, {0.5f, 0, 0}, kForward, 100,
                  Expected{{0.5f, 0, 4.0857864f}, {kHalf, 0, -kHalf}, 4.0857864f}},
        ExactCase{"TurnedBoxGrazedPastItsCorner", Shape::Box, {0, 0, 5}, {0, 45, 0}, {1.41423f, 0, 0}, kForward,
                  100, std::nullopt},
        ExactCase{"SphereHeadOn", Shape::Sphere, {0, 0, 5}, {0, 0, 0}, {0, 1, 0}, kForward, 100,
                  Expected{{0, 1, 4}, {0, 0, -1}, 4}},
        // 0.6 m off the centre line: the surface is 0.8 m before the centre, the normal (0, 0.6, -0.8).
        ExactCase{"SphereOffCentre", Shape::Sphere, {0, 0, 5}, {0, 0, 0}, {0, 1.6f, 0}, kForward, 100,
                  Expected{{0, 1.6f, 4.2f}, {0, 0.6f, -0.8f}, 4.2f}},
        ExactCase{"SphereGrazed", Shape::Sphere, {0, 0, 5}, {0, 0, 0}, {0, 2.00001f, 0}, kForward, 100,
                  std::nullopt},
        ExactCase{"CapsuleSide", Shape::Capsule, {0, 0, 5}, {0, 0, 0}, {0, 0.9f, 0}, kForward, 100,
                  Expected{{0, 0.9f, 4.5f}, {0, 0, -1}, 4.5f}},
        // 0.3 m above the upper end centre: the cap is 0.4 m before the axis.
        ExactCase{"CapsuleCap", Shape::Capsule, {0, 0, 5}, {0, 0, 0}, {0, 1.3f, 0}, kForward, 100,
                  Expected{{0, 1.3f, 4.6f}, {0, 0.6f, -0.8f}, 4.6f}},
        ExactCase{"CapsuleTopFromAbove", Shape::Capsule, {0, 0, 5}, {0, 0, 0}, {0, 5, 5}, kDown, 100,
                  Expected{{0, 1.5f, 5}, {0, 1, 0}, 3.5f}},
        ExactCase{"CapsuleGrazedAboveItsTop", Shape::Capsule, {0, 0, 5}, {0, 0, 0}, {0, 1.50001f, 0}, kForward, 100,
                  std::nullopt},
        // Turned a quarter about Z the capsule lies along X.
        ExactCase{"LyingCapsuleCap", Shape::Capsule, {0, 0, 5}, {0, 0, 90}, {1.3f, 0, 0}, kForward, 100,
                  Expected{{1.3f, 0, 4.6f}, {0.6f, 0, -0.8f}, 4.6f}},
        ExactCase{"BodyNearPartFirst", Shape::BoxAndSphere, {0, 0, 5}, {0, 0, 0}, {0, 0, 0}, kForward, 100,
                  Expected{{0, 0, 4.5f}, {0, 0, -1}, 4.5f}},
        ExactCase{"BodyFarPartFromBehind", Shape::BoxAndSphere, {0, 0, 5}, {0, 0, 0}, {0, 0, 10}, kBack, 100,
                  Expected{{0, 0, 8.5f}, {0, 0, 1}, 1.5f}},
        // The body turned a quarter about Y carries its sphere to X 3.
        ExactCase{"TurnedBodyFarPart", Shape::BoxAndSphere, {0, 0, 5}, {0, 90, 0}, {3, 0, 0}, kForward, 100,
                  Expected{{3, 0, 4.5f}, {0, 0, -1}, 4.5f}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
