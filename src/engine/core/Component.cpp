#include "core/Component.h"

#include "core/GameObject.h"
#include "core/World.h"

namespace engine {

Component::~Component() = default;

void Component::LeavePhase(int phase) {
  if (!inPhase_[phase]) return;
  inPhase_[phase] = false;
  world().phasesDirty_ = true;
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (owner_ && !removed()) world().SyncObject(*owner_);
}

// StartCoroutine is defined with the routine type it takes (routine/Routine.cpp).

void Component::StopCoroutine(RoutineHandle handle) { world().StopRoutine(*this, handle); }

void Component::StopAllCoroutines() { world().StopRoutines(*this); }

}  // namespace engine
