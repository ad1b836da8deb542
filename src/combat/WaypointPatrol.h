#pragma once
// The patrol step shared by the gun robots: a loop over the children of a waypoint object.
namespace engine {
class GameObject;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace combat {

/// Child index of waypoints; null without waypoints or when the index is out of range.
engine::Transform* WaypointAt(engine::GameObject* waypoints, int index);

/// Moves currentWP on (wrapping after the last child) when self is closer than reachMetres to child
/// currentWP of waypoints, then sends the agent to the current child. The agent's stopped switch is left
/// alone. Nothing happens without waypoints or children; a missing agent only skips the destination.
void PatrolStep(const engine::Transform& self, engine::GameObject* waypoints, int& currentWP, float reachMetres,
                engine::NavMeshAgent* agent);

}  // namespace combat
