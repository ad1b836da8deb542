// The shadow map's box: it covers the ground ahead of the camera, its depth grows along the light, and
// it moves in whole texels only, so a still world's shadows keep still while the camera moves.
#include <gtest/gtest.h>

#include <cmath>

#include "app/window/ShadowBox.h"

using app::ShadowBox;
using engine::Vector3;

namespace {

constexpr float kWidth = 70, kAhead = 25, kDepth = 120;
constexpr int kResolution = 2048;

glm::vec3 Ndc(const ShadowBox& box, Vector3 world) {
  glm::vec4 p = box.viewProjection() * glm::vec4(world, 1);
  return glm::vec3(p) / p.w;
}

struct Light {
  const char* name;
  Vector3 direction;
};

const Light kLights[] = {
    {"straight down", {0, -1, 0}},
    {"high, from the side", glm::normalize(Vector3(0.3f, -1, 0.45f))},
    {"low evening sun", glm::normalize(Vector3(1, -0.2f, 0.1f))},
    {"from behind the camera", glm::normalize(Vector3(0, -0.6f, 1))},
};

TEST(ShadowBox, CoversTheGroundAheadOfTheCameraAndDeepensAlongTheLight) {
  const Vector3 camera{10, 6, -40};
  const Vector3 forward = glm::normalize(Vector3(0.2f, -0.4f, 1));
  for (const Light& light : kLights) {
    SCOPED_TRACE(light.name);
    ShadowBox box = ShadowBox::Fit(camera, forward, light.direction, kWidth, kAhead, kDepth, kResolution);
    EXPECT_NEAR(box.texel, kWidth / kResolution, 1e-6f);
    const Vector3 centre = camera + Vector3(forward.x, 0, forward.z) * kAhead;
    glm::vec3 c = Ndc(box, centre);
    EXPECT_LT(std::abs(c.x), 0.01f);
    EXPECT_LT(std::abs(c.y), 0.01f);
    EXPECT_LT(std::abs(c.z), 0.01f);
    // What the camera stands on is inside; a point well past the box's side is not.
    glm::vec3 under = Ndc(box, camera - Vector3(0, 6, 0));
    EXPECT_LE(std::abs(under.x), 1.0f);
    EXPECT_LE(std::abs(under.y), 1.0f);
    Vector3 side = glm::normalize(glm::cross(light.direction, std::abs(light.direction.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0)));
    glm::vec3 far = Ndc(box, centre + side * kWidth);
    EXPECT_GT(std::max(std::abs(far.x), std::abs(far.y)), 1.0f);
    // Farther from the light is deeper in the map: what stands nearer the light shades what is behind.
    EXPECT_GT(Ndc(box, centre + light.direction * 5.0f).z, c.z);
    EXPECT_LT(Ndc(box, centre - light.direction * 5.0f).z, c.z);
  }
}

TEST(ShadowBox, MovesInWholeTexelsAsTheCameraMoves) {
  const Vector3 forward{0, -0.3f, 1};
  const Vector3 still{3.3f, 0.2f, 7.9f};  // a point of the world that must stay on the same spot of a texel
  for (const Light& light : kLights) {
    SCOPED_TRACE(light.name);
    auto texelOf = [&](Vector3 camera) {
      ShadowBox box = ShadowBox::Fit(camera, forward, light.direction, kWidth, kAhead, kDepth, kResolution);
      glm::vec3 p = Ndc(box, still);
      return glm::vec2(p.x + 1, p.y + 1) * 0.5f * float(kResolution);
    };
    const glm::vec2 first = texelOf({0, 5, 0});
    for (Vector3 camera : {Vector3(0.013f, 5, 0), Vector3(0.37f, 5.2f, -0.11f), Vector3(5.111f, 4, 2.71f),
                           Vector3(-13.4f, 7, 9.05f)}) {
      glm::vec2 t = texelOf(camera);
      for (int axis = 0; axis < 2; ++axis) {
        float moved = t[axis] - first[axis];
        EXPECT_NEAR(moved, std::round(moved), 0.02f) << "axis " << axis << " camera " << camera.x << "," << camera.z;
      }
    }
  }
}

}  // namespace
