#pragma once
// Load checks shared by the gun robots' registrations: what their scene data must hold to work.
#include <string_view>
#include <vector>

#include "core/GameObject.h"
#include "core/ObjectRef.h"

namespace engine {
class Prefab;
class Validator;
}  // namespace engine

namespace combat {

/// The waypoint object must be set and have at least one child.
void CheckWaypoints(engine::Validator& v, std::string_view field, const engine::GameObject* waypoints);
/// The reference must be set; what names what it is for.
void CheckSet(engine::Validator& v, std::string_view field, const engine::GameObject* object, std::string_view what);
/// At least minCount entries, every one set.
void CheckEntries(engine::Validator& v, std::string_view field,
                  const std::vector<engine::ObjectRef<engine::GameObject>>& list, size_t minCount, std::string_view what);
/// The bullet template must be set and carry a Rigidbody on its root (the shot pushes it).
void CheckBulletTemplate(engine::Validator& v, std::string_view field, const engine::Prefab& bullet);
/// The robot's own object must carry a NavMeshAgent (it moves the robot).
void CheckAgent(engine::Validator& v);
/// A patrol the robot can follow: its agent, hovering its base offset above the navigation mesh and
/// stopping its stopping distance short of a waypoint, must come within reachMetres of it, or the robot
/// never leaves its first waypoint. A warning, so levels already made still load.
void CheckPatrolReach(engine::Validator& v, std::string_view field, float reachMetres);
/// value must be at least min (or above it when strict); unit is for the message.
void CheckAtLeast(engine::Validator& v, std::string_view field, float value, float min, bool strict, std::string_view unit);

}  // namespace combat
