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
  for (const float aspect : {16.0f / 9.0f, 19.5f / 9.0f}) {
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

}  // namespace
