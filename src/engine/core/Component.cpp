/*
 * Keeps a component's own flags and hands phase lists, activation and routines to the World.
 */
#include "core/Component.h"

#include "core/GameObject.h"
#include "core/World.h"

namespace engine {

Component::~Component() = default;

void Component::LeavePhase(int phase) {
  if (!inPhase_[phase]) return;
  if (listed_) world().UnlistPhase(*this, phase);
  inPhase_[phase] = false;
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The World applies the change by syncing the owner; without an owner, or once removed, only the
  // flag is stored.
  if (owner_ && !removed()) world().SyncObject(*owner_);
}

// StartCoroutine is defined with the routine type it takes (routine/Routine.cpp).

void Component::StopCoroutine(RoutineHandle handle) { world().StopRoutine(*this, handle); }

void Component::StopAllCoroutines() { world().StopRoutines(*this); }

}  // namespace engine
