/*
 * Both functions fetch the manager afresh from the given world on each call, so no pointer to it
 * is kept between reports.
 */
#include "combat/LevelReports.h"

#include "core/World.h"
#include "level/GameManager.h"

namespace combat {

void ReportDeadEnemy(engine::World& world) {
  if (level::GameManager* manager = level::GameManager::Statics(world).instance) manager->CountDeadEnemies();
}

void ReportKillEffect(engine::World& world) {
  if (level::GameManager* manager = level::GameManager::Statics(world).instance) manager->EnemyKillEffect();
}

}  // namespace combat
