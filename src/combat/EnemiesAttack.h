#pragma once
// Whether the enemies of the running level still fight: after a completion they stand down, so nothing
// left over from an earlier group can hurt the player while the result is shown.
namespace engine {
class World;
}

namespace combat {

/// False once the level being played is complete; true otherwise, also without a level manager.
bool EnemiesAttack(engine::World& world);

}  // namespace combat
