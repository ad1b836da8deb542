/*
 * Fetches a World's fight statistics from that World's own statics.
 */
#include "level/FightStats.h"

#include "core/World.h"

namespace level {

FightStats& FightStats::Of(engine::World& world) { return world.Statics<FightStats>(); }

}  // namespace level
