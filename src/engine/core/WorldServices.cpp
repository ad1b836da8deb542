// The World's device-facing services, kept apart so the core files do not pull in storage and zones.
#include "core/World.h"
#include "device/Clock.h"
#include "device/Device.h"
#include "storage/SavedState.h"

namespace engine {

SavedState& World::savedState() {
  if (!savedState_) savedState_ = std::make_shared<MemorySavedState>();
  return *savedState_;
}

void World::SetSavedState(std::shared_ptr<SavedState> state) { savedState_ = std::move(state); }

Clock& World::deviceClock() {
  if (!deviceClock_) deviceClock_ = std::make_shared<SystemClock>();
  return *deviceClock_;
}

void World::SetClock(std::shared_ptr<Clock> clock) { deviceClock_ = std::move(clock); }

Device& World::device() { return System<Device>(); }

}  // namespace engine
