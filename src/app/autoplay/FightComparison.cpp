/*
 * Compares a recorded fight with a replayed one and returns a line of text for each departure.
 * Differences collects the lines: Equal for values that must match, Near for numbers that may
 * drift. While going through the kinds, CompareFights also adds up their damage slack, which
 * becomes the allowance for the player's damage taken, so that check has to follow the loop.
 */
#include "app/autoplay/FightComparison.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace app {

namespace {

class Differences {
 public:
  explicit Differences(double tolerance) : tolerance_(tolerance) {}

  template <class T>
  void Equal(const std::string& what, T recorded, T replayed) {
    if (recorded != replayed) lines.push_back(fmt::format("{}: {} recorded, {} now", what, recorded, replayed));
  }
  // `slack`: what a recorded number that is not zero may move by even where that is more than the
  // tolerance. A hair more for the rounding of written amounts.
  void Near(const std::string& what, double recorded, double replayed, double slack = 0) {
    // The larger allowance wins. With a tolerance of 0.15 and a slack of 2, 4 recorded shots may
    // become 2 to 6, while 100 may become 85 to 115. A recorded zero gets neither, so a single
    // shot in the replay is reported.
    const double allowed = std::max(tolerance_ * std::abs(recorded), recorded != 0 ? slack : 0.0);
    if (std::abs(replayed - recorded) <= allowed + 1e-6) return;
    lines.push_back(fmt::format("{}: {:g} recorded, {:g} now (more than {:g} % apart)", what, recorded, replayed,
                                tolerance_ * 100));
  }

  std::vector<std::string> lines;

 private:
  double tolerance_;
};

// The damage of a kind's few hits, for its damage's slack.
double HitsWorth(const FightReport::Kind& kind, int hits) {
  // For 10 hits that did 50 damage, 2 hits are worth 10. A kind that never hit has no average and
  // gives 0, which also avoids dividing by zero.
  return kind.hits > 0 ? hits * kind.damage / kind.hits : 0;
}

}  // namespace

std::vector<std::string> CompareFights(const FightReport& recorded, const FightReport& replayed, double tolerance) {
  Differences d(tolerance);
  double damageSlack = 0;  // the player's: the sum of the kinds'

  d.Equal("completed", recorded.completed, replayed.completed);
  d.Equal("stars", recorded.stars, replayed.stars);
  d.Equal("kills", recorded.kills, replayed.kills);
  d.Equal("checkpoints", recorded.checkpoints, replayed.checkpoints);
  for (const FightReport::Kind& was : recorded.kinds) {
    const FightReport::Kind* now = replayed.Find(was.name);
    if (!now) {
      d.lines.push_back(fmt::format("{}: recorded, missing now", was.name));
      // There is nothing to compare with, and the missing kind adds nothing to damageSlack.
      continue;
    }
    d.Equal(was.name + " placed", was.placed, now->placed);
    d.Equal(was.name + " killed", was.killed, now->killed);
    d.Near(was.name + " shots", was.shots, now->shots, kFightEventSlack);
    d.Near(was.name + " hits", was.hits, now->hits, kFightEventSlack);
    d.Near(was.name + " damage", was.damage, now->damage, HitsWorth(was, kFightEventSlack));
    damageSlack += HitsWorth(was, kFightEventSlack);
  }
  // The loop above sees only recorded kinds; this one catches those that appear in the replay
  // alone.
  for (const FightReport::Kind& now : replayed.kinds)
    if (!recorded.Find(now.name)) d.lines.push_back(fmt::format("{}: not recorded, there now", now.name));
  d.Near("player shots", recorded.player.shots, replayed.player.shots, kFightEventSlack);
  d.Near("player hits", recorded.player.hits, replayed.player.hits, kFightEventSlack);
  d.Near("player damage taken", recorded.player.damageTaken, replayed.player.damageTaken, damageSlack);
  return d.lines;
}

}  // namespace app
