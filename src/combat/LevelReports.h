#pragma once
// How an enemy's death reaches the running level manager: the counted death and the slow-motion effect,
// each skipped while no manager is active.
namespace engine {
class World;
}

namespace combat {

/// CountDeadEnemies() on the level manager of world, when there is one.
void ReportDeadEnemy(engine::World& world);
/// EnemyKillEffect() on the level manager of world, when there is one.
void ReportKillEffect(engine::World& world);

}  // namespace combat
