#include "level/LevelKitHooks.h"

#include "core/GameObject.h"
#include "core/World.h"
#include "level/GameManager.h"
#include "shooter/KitHooks.h"

namespace level {

void InstallKitHooks(engine::World& world) {
  shooter::KitHooks& hooks = shooter::KitHooks::Of(world);
  // The hooks live in the same World's statics, so the pointer never outlives it. The manager is looked
  // up at each call: scene loads replace it.
  engine::World* w = &world;
  auto manager = [w] { return GameManager::Statics(*w).instance; };
  hooks.playerDeath = [manager] {
    if (GameManager* m = manager()) m->LevelFail();
  };
  hooks.enemyDeath = [manager] {
    if (GameManager* m = manager()) m->CountDeadEnemies();
  };
  hooks.deathEffect = [manager] {
    if (GameManager* m = manager()) m->EnemyKillEffect();
  };
  hooks.grenade = [manager] {
    if (GameManager* m = manager()) m->Grenade();
  };
  hooks.isAim = [w] { return GameManager::Statics(*w).isAim; };
  hooks.currentCheckpoint = [manager]() -> engine::GameObject* {
    GameManager* m = manager();
    engine::GameObject* checkpoint = m ? m->currentCheckpoint() : nullptr;
    return checkpoint && checkpoint->activeInHierarchy() ? checkpoint : nullptr;
  };
}

}  // namespace level
