#pragma once
// How a fight played again is held to the one recorded: how it ended must be the same, the numbers of
// the fight only close to it, so that a change to the game's speed that shifts a shot by a frame passes
// while one that changes the fight does not.
#include <string>
#include <vector>

#include "app/autoplay/FightReport.h"

namespace app {

/// The share of a recorded shots, hits or damage number a replay may differ by.
inline constexpr double kFightTolerance = 0.15;
/// Whole shots or hits a small recorded number may move by beyond the share: a kind that fires twice
/// moves by 50 % with one shot more, and a millimetre in a sight line can give it that.
inline constexpr int kFightEventSlack = 2;

/// Where replayed departs from recorded, one line each; empty when it keeps to it. Equal: completion,
/// stars, kills, checkpoints, the kinds present and each one's placed and killed. Within tolerance × the
/// recorded value, or by kFightEventSlack events (their damage, for damage) where the recorded value is
/// not zero: each kind's shots, hits and damage, and the player's shots, hits and damage taken.
std::vector<std::string> CompareFights(const FightReport& recorded, const FightReport& replayed,
                                       double tolerance = kFightTolerance);

}  // namespace app
