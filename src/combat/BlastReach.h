#pragma once
// What a blast reaches: the colliders overlapping its sphere, in the order the physics query gives them,
// each standing for the collider's own object. Earlier hits of the same blast may kill or remove later
// targets, so each is looked at again when its turn comes.
#include <vector>

#include "core/GameObject.h"
#include "core/Math.h"
#include "core/ObjectRef.h"

namespace combat {

/// The objects of the colliders (solid and trigger) within radiusMetres of centre, one entry per collider.
std::vector<engine::ObjectRef<engine::GameObject>> BlastReach(engine::Vector3 centre, float radiusMetres);

/// The target while it may still take the blast (there, active, neither it nor a parent being removed); else null.
engine::GameObject* StillStanding(const engine::ObjectRef<engine::GameObject>& target);

/// Shakes the camera following target's CharacterMotor; skipped without one (a tagged child of the player).
void ShakeFor(engine::GameObject* target, float intensity, float seconds);

}  // namespace combat
