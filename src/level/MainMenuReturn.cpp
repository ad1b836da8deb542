/*
 * Fetches the one flag object that a World's statics hold.
 */
#include "level/MainMenuReturn.h"

#include "core/World.h"

namespace level {

MainMenuReturn& MainMenuReturn::Of(engine::World& world) { return world.Statics<MainMenuReturn>(); }

}  // namespace level
