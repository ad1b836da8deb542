/*
 * Publishes the enabled handler in the World's statics; on destroy it empties the slot only if
 * still its own.
 */
#include "level/SoundsHandler.h"

#include "core/World.h"

namespace level {

SoundsHandler::StaticFields& SoundsHandler::Statics(engine::World& world) { return world.Statics<StaticFields>(); }

void SoundsHandler::OnEnable() { Statics(world()).instance = this; }

void SoundsHandler::OnDestroy() {
  StaticFields& statics = Statics(world());
  if (statics.instance == this) statics.instance = nullptr;
}

}  // namespace level
