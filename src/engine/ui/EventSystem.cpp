/*
 * Decides which event system of a World is current, using a list held per World in the order of
 * enabling. The front entry is the current one; enabling appends and disabling removes, so the
 * next in line follows when the front goes.
 */
#include "ui/EventSystem.h"

#include <vector>

#include "core/GameObject.h"
#include "core/Log.h"
#include "core/World.h"

namespace engine {
namespace {
// The enabled event systems of one World, in the order they were enabled.
struct EnabledEventSystems {
  std::vector<ObjectRef<EventSystem>> list;
  void Prune() {
    std::erase_if(list, [](const ObjectRef<EventSystem>& e) { return !e; });
  }
};
}  // namespace

EventSystem* EventSystem::current() {
  World* w = World::CurrentOrNull();
  return w ? Current(*w) : nullptr;
}

EventSystem* EventSystem::Current(World& world) {
  auto& enabled = world.Statics<EnabledEventSystems>();
  // References that have gone null are dropped first, so front() is a live entry.
  enabled.Prune();
  return enabled.list.empty() ? nullptr : enabled.list.front().get();
}

void EventSystem::OnEnable() {
  auto& enabled = world().Statics<EnabledEventSystems>();
  enabled.Prune();
  if (!enabled.list.empty())
    Log::Warningf("EventSystem on '{}': another one ('{}') is already active; it stays current",
                  gameObject().path(), enabled.list.front()->gameObject().path());
  enabled.list.push_back(this);
  // Tested after the push, so this is the front only when no other was enabled before it. A
  // selection already held is kept.
  if (!selected_ && enabled.list.front() == this) SetSelectedGameObject(firstSelectedGameObject.get());
}

void EventSystem::OnDisable() {
  auto& enabled = world().Statics<EnabledEventSystems>();
  std::erase_if(enabled.list, [&](const ObjectRef<EventSystem>& e) { return !e || e.get() == this; });
}

}  // namespace engine
