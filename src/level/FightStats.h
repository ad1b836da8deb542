#pragma once
// What a level's fight came to, counted by the game as it happens, for the reports later changes are
// judged against: for each enemy kind and hazard what it fired or set off, what of that struck the player
// and the health it took, how many of the kind died and how often the player's shots struck one; the
// player's supplies; and the hits enemies landed on each other. Kept in the World's statics; the level
// manager starts it afresh with each level, the game only adds to it and never reads it.
#include <array>
#include <cstddef>

#include "level/FightKind.h"

namespace engine {
class World;
}

namespace level {

struct FightStats {
  struct Kind {
    /// Bullets fired; a bomber's or a mine's blasts; a laser gate's switches that turn a set of beams on.
    int shots = 0;
    /// Bullets and blasts that struck the player; laser beams walked into; gas doses (one a physics step).
    int hits = 0;
    /// Health those took from the player (a bullet's double damage on the player's own object included).
    float damage = 0;
    /// Enemies of the kind that died (shot, blown up, or taken down with their controller); a bomber
    /// that went off and a mine that blew up did not.
    int killed = 0;
    /// Shots of the player's guns that struck one of the kind.
    int struck = 0;
  };
  struct Player {
    /// Shots of the player's guns that struck an enemy or a mine.
    int hits = 0;
    /// Enemies and mines a grenade of the player's blast reached.
    int grenadeHits = 0;
    /// Health kits and ammunition refills that took effect, from the stock or bought on the spot.
    int healthKits = 0;
    int ammoRefills = 0;
  };
  struct FriendlyFire {
    /// Enemy bullets and bomber blasts that struck an enemy or a mine, and the damage they carried.
    int hits = 0;
    float damage = 0;
  };

  std::array<Kind, kFightKinds.size()> kinds{};
  Player player;
  FriendlyFire friendlyFire;

  Kind& of(FightKind kind) { return kinds[std::size_t(kind)]; }
  const Kind& of(FightKind kind) const { return kinds[std::size_t(kind)]; }

  /// The statistics of a World.
  static FightStats& Of(engine::World& world);
};

}  // namespace level
