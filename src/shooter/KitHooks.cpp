/*
 * Settles the kit's questions for a World: a set hook is called anew each time, and an unset one
 * gives way to saved state or a fixed answer, since calling an empty std::function would throw.
 */
#include "shooter/KitHooks.h"

#include "core/World.h"
#include "storage/SavedState.h"

namespace shooter {

KitHooks& KitHooks::Of(engine::World& world) { return world.Statics<KitHooks>(); }

bool KitHooks::AimAllowed(engine::World& world) {
  auto& hooks = Of(world);
  return hooks.isAim ? hooks.isAim() : true;
}

bool KitHooks::AutoShootOn(engine::World& world) {
  auto& hooks = Of(world);
  // A set hook wins outright: when it returns false, the saved value is not consulted.
  if (hooks.autoShoot) return hooks.autoShoot();
  return world.savedState().GetInt("AutoShoot", 0) == 1;
}

bool KitHooks::SoundOn(engine::World& world) { return world.savedState().GetInt("Sound", 1) == 1; }

engine::GameObject* KitHooks::CurrentCheckpoint(engine::World& world) {
  auto& hooks = Of(world);
  return hooks.currentCheckpoint ? hooks.currentCheckpoint() : nullptr;
}

}  // namespace shooter
