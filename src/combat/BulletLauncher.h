#pragma once
// Sends an enemy bullet: a copy of its template at a muzzle's pose, pushed along the muzzle's forward axis.
#include "level/FightKind.h"

namespace engine {
class GameObject;
class Prefab;
class Transform;
}  // namespace engine

namespace combat {

/// Copies bullet at muzzle's world pose and gives its Rigidbody an impulse of impulse N·s along the
/// muzzle's forward axis (speed = impulse / mass). Returns the copy; null when the template is unset or
/// cannot be built, or once the level is complete (see EnemiesAttack). A copy without a Rigidbody is left
/// where it was made. The copy is counted as a shot of firedBy, and its hits are that kind's.
engine::GameObject* LaunchBullet(const engine::Prefab& bullet, const engine::Transform& muzzle, float impulse,
                                 level::FightKind firedBy);

}  // namespace combat
