#pragma once
// How the level takes part in the character kit: the kit's deaths, grenade input and aim test reach the
// running level manager (none while no manager is active).
namespace engine {
class World;
}

namespace level {

/// Installs the level's hooks into the kit of a World (idempotent): player death → LevelFail, enemy
/// character death → CountDeadEnemies, death effect → EnemyKillEffect, grenade input → Grenade, aim → isAim,
/// and the navigation markers' checkpoint → the current checkpoint while it is on.
void InstallKitHooks(engine::World& world);

}  // namespace level
