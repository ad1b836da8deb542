#include "combat/WaypointPatrol.h"

#include "core/GameObject.h"
#include "navigation/NavMeshAgent.h"

namespace combat {

engine::Transform* WaypointAt(engine::GameObject* waypoints, int index) {
  return waypoints ? waypoints->transform().GetChild(index) : nullptr;
}

void PatrolStep(const engine::Transform& self, engine::GameObject* waypoints, int& currentWP, float reachMetres,
                engine::NavMeshAgent* agent) {
  if (!waypoints) return;
  const int count = waypoints->transform().childCount();
  if (count == 0) return;
  // Children removed while the robot ran would leave the index past the end: start the loop again.
  if (currentWP < 0 || currentWP >= count) currentWP = 0;
  if (engine::math::Distance(self.position(), WaypointAt(waypoints, currentWP)->position()) < reachMetres) {
    ++currentWP;
    if (currentWP == count) currentWP = 0;
  }
  if (agent) agent->SetDestination(WaypointAt(waypoints, currentWP)->position());
}

}  // namespace combat
