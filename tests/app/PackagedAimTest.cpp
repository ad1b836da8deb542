// What the crosshair marks in the packaged levels: the collider a shot at a drone strikes carries the
// "Enemy" tag, so the crosshair turns red on it and auto-shoot fires.
#include <gtest/gtest.h>


#include "app/PackagedWorld.h"
#include "combat/DroneAI.h"
#include "core/GameObject.h"
#include "core/World.h"
#include "physics/Collider.h"
#include "scene/SceneManager.h"

namespace {

TEST(PackagedAim, EveryDronesColliderIsMarkedAsAnEnemy) {
  for (const char* scene : {"GameplayChapter01", "GameplayChapter02"}) {
    SCOPED_TRACE(scene);
    engine::World w;
    apptest::UsePackagedAssets(w);
    ASSERT_TRUE(engine::SceneManager::Of(w).LoadSceneNow(scene));
    int drones = 0;
    for (combat::DroneAI* drone : w.FindObjectsOfType<combat::DroneAI>(true)) {
      ++drones;
      for (engine::Collider* c : drone->gameObject().GetComponentsInChildren<engine::Collider>(true))
        EXPECT_TRUE(c->gameObject().CompareTag("Enemy") || c->gameObject().CompareTag("Head"))
            << c->gameObject().path() << " is tagged " << c->gameObject().tag();
    }
    EXPECT_GT(drones, 0);
  }
}

}  // namespace
