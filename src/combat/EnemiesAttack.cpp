/*
 * Lets enemies fight unless a level manager exists and reports its level as completed, so failure
 * does not stop them.
 */
#include "combat/EnemiesAttack.h"

#include "level/GameManager.h"

namespace combat {

bool EnemiesAttack(engine::World& world) {
  const level::GameManager* manager = level::GameManager::Statics(world).instance;
  return !manager || manager->levelEnd() != level::GameManager::LevelEnd::Completed;
}

}  // namespace combat
