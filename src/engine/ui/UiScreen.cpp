/*
 * Hands out the UiScreen held in the given World's statics.
 */
#include "ui/UiScreen.h"

#include "core/World.h"

namespace engine {

UiScreen& UiScreen::Of(World& world) { return world.Statics<UiScreen>(); }

}  // namespace engine
