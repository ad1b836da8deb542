/*
 * Sends a navigation agent to the children of CoverPoints in turn. Start makes the first move, and
 * the index that ChangeCover advances is the one Update reads each frame.
 */
#include "level/CustomCharacterController.h"

#include "core/GameObject.h"
#include "core/Log.h"
#include "navigation/NavMeshAgent.h"

namespace level {

engine::Transform* CustomCharacterController::CoverPoint(int index) const {
  return CoverPoints ? CoverPoints->transform().GetChild(index) : nullptr;
}

void CustomCharacterController::Start() { ChangeCover(); }

void CustomCharacterController::ChangeCover() {
  engine::Log::Info("change Now");
  engine::Transform* cover = CoverPoint(coverIndex);
  if (ThisAgent) {
    // Update may have halted the agent, so it is released before it gets a new destination.
    ThisAgent->isStopped = false;
    if (cover) ThisAgent->SetDestination(cover->position());
  }
  ++coverIndex;
  // With three children the index runs 0, 1, 2, 0; without CoverPoints the count is 0 and the
  // index stays 0.
  if (coverIndex >= (CoverPoints ? CoverPoints->transform().childCount() : 0)) coverIndex = 0;
}

void CustomCharacterController::Update() {
  engine::Transform* next = CoverPoint(coverIndex);
  if (next && ThisAgent && engine::math::Distance(transform().position(), next->position()) < kStopDistance)
    ThisAgent->isStopped = true;
}

}  // namespace level
