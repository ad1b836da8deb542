// The level's camera sits over the soldier's shoulder: on the screens the game runs on, no part of the
// soldier lies on or beside the crosshair, and he takes a modest share of the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/PackagedWorld.h"
#include "core/GameObject.h"
#include "core/World.h"
#include "level/GameManager.h"
#include "presentation/Camera.h"

namespace {

TEST(PackagedCamera, TheSoldierLeavesTheCrosshairClear) {
  // Held flat, a wide phone, and held upright (540×960).
  for (const float aspect : {16.0f / 9.0f, 19.5f / 9.0f, 9.0f / 16.0f}) {
    SCOPED_TRACE(aspect);
    engine::World w;
    apptest::UsePackagedAssets(w);
    level::GameManager* m = apptest::StartPackagedLevel(w, "GameplayChapter01");
    ASSERT_NE(m, nullptr);
    for (int i = 0; i < 30; ++i) w.Step(1.0 / 60);
    engine::Camera* camera = engine::Camera::Current(w);
    ASSERT_NE(camera, nullptr);
    camera->aspect = aspect;
    const engine::Transform& soldier = m->currentPlayer->transform();

    // Points on the soldier's body (a capsule 0.4 m round and 2.2 m tall, and the helmet above it).
    float minX = 1, maxX = 0, minY = 1, maxY = 0;
    for (int h = 0; h <= 22; ++h)
      for (int a = 0; a < 16; ++a) {
        const float angle = float(a) * 6.2831853f / 16;
        const engine::Vector3 local{0.4f * std::cos(angle), 0.1f * float(h), 0.4f * std::sin(angle)};
        const engine::Vector3 v = camera->WorldToViewportPoint(soldier.TransformPoint(local));
        if (v.z <= 0) continue;
        EXPECT_FALSE(std::abs(v.x - 0.5f) < 0.07f && std::abs(v.y - 0.5f) < 0.12f)
            << "a point of the soldier lies on the crosshair at " << v.x << ", " << v.y;
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
      }
    const float share = std::clamp(maxX, 0.0f, 1.0f) - std::clamp(minX, 0.0f, 1.0f);
    EXPECT_LT(share, 0.2f) << "the soldier spans " << share << " of the view's width";
    EXPECT_LT(maxX, 0.47f) << "the soldier stands left of the crosshair";
  }
}

// Held upright, the view keeps the width it has held flat: what lies at the side edges of a 16:9 view
// lies at them on a 9:16 one, and the height grows instead. Without a minimum aspect it would not.
TEST(PackagedCamera, APortraitViewSeesAsFarToTheSides) {
  engine::World w;
  apptest::UsePackagedAssets(w);
  ASSERT_NE(apptest::StartPackagedLevel(w, "GameplayChapter01"), nullptr);
  engine::Camera* camera = engine::Camera::Current(w);
  ASSERT_NE(camera, nullptr);
  ASSERT_GT(camera->minimumAspect, 0) << "the level's camera keeps its width";
  camera->aspect = 16.0f / 9.0f;
  const engine::Vector3 edge = camera->transform().position() + 10.0f * camera->ViewportPointToDirection({1, 0.5f});
  const float flatFov = camera->verticalFieldOfView();
  EXPECT_FLOAT_EQ(flatFov, camera->fieldOfView) << "no wider than it is flat";
  camera->aspect = 9.0f / 16.0f;
  EXPECT_NEAR(camera->WorldToViewportPoint(edge).x, 1.0f, 1e-3) << "the same point at the right edge";
  EXPECT_GT(camera->verticalFieldOfView(), flatFov) << "the height grows";
  const float keep = camera->minimumAspect;
  camera->minimumAspect = 0;
  EXPECT_GT(camera->WorldToViewportPoint(edge).x, 2.0f) << "far off the side without it";
  camera->minimumAspect = keep;
}

}  // namespace
