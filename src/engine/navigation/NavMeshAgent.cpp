#include "navigation/NavMeshAgent.h"

#include <limits>

#include "core/GameObject.h"
#include "core/World.h"
#include "navigation/NavigationSystem.h"

namespace engine {

void NavMeshAgent::OnEnable() { NavigationSystem::Of(world()).Enter(*this); }

void NavMeshAgent::OnDisable() {
  // Found, not made: a World being taken apart must not start a navigation system for this.
  if (auto* nav = world().FindSystem<NavigationSystem>()) {
    nav->ResetPath(*this);
    nav->Leave(*this);
  }
  wantsDestination_ = requestQueued_ = braking_ = false;
  hasPath_ = pathPending_ = false;
  remaining_ = 0;
  velocity_ = Vector3(0);
}

bool NavMeshAgent::SetDestination(Vector3 point) {
  if (!isActiveAndEnabled()) return false;
  // The same point again (game code asking every frame) changes nothing, so it reads as no new request.
  if (wantsDestination_ && !requestQueued_ && hasPath_ && glm::length(point - submitted_) < 0.01f) return true;
  requested_ = point;
  destination_ = point;
  wantsDestination_ = true;
  requestQueued_ = true;
  pathPending_ = true;
  return true;
}

void NavMeshAgent::ResetPath() {
  if (auto* nav = world().FindSystem<NavigationSystem>()) nav->ResetPath(*this);
  wantsDestination_ = requestQueued_ = false;
  hasPath_ = pathPending_ = false;
}

bool NavMeshAgent::Warp(Vector3 point) {
  if (!isActiveAndEnabled()) return false;
  return NavigationSystem::Of(world()).Warp(*this, point);
}

float NavMeshAgent::remainingDistance() const {
  if (!wantsDestination_) return 0;
  if (pathPending_ && !hasPath_) return std::numeric_limits<float>::infinity();
  return remaining_;
}

}  // namespace engine
