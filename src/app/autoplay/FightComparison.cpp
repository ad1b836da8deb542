#include "app/autoplay/FightComparison.h"

#include <fmt/format.h>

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
  void Near(const std::string& what, double recorded, double replayed) {
    // A hair of slack for the rounding of written amounts; none beyond the tolerance.
    if (std::abs(replayed - recorded) <= tolerance_ * std::abs(recorded) + 1e-6) return;
    lines.push_back(fmt::format("{}: {:g} recorded, {:g} now (more than {:g} % apart)", what, recorded, replayed,
                                tolerance_ * 100));
  }

  std::vector<std::string> lines;

 private:
  double tolerance_;
};

}  // namespace

std::vector<std::string> CompareFights(const FightReport& recorded, const FightReport& replayed, double tolerance) {
  Differences d(tolerance);
  d.Equal("completed", recorded.completed, replayed.completed);
  d.Equal("stars", recorded.stars, replayed.stars);
  d.Equal("kills", recorded.kills, replayed.kills);
  d.Equal("checkpoints", recorded.checkpoints, replayed.checkpoints);
  for (const FightReport::Kind& was : recorded.kinds) {
    const FightReport::Kind* now = replayed.Find(was.name);
    if (!now) {
      d.lines.push_back(fmt::format("{}: recorded, missing now", was.name));
      continue;
    }
    d.Equal(was.name + " placed", was.placed, now->placed);
    d.Equal(was.name + " killed", was.killed, now->killed);
    d.Near(was.name + " shots", was.shots, now->shots);
    d.Near(was.name + " hits", was.hits, now->hits);
    d.Near(was.name + " damage", was.damage, now->damage);
  }
  for (const FightReport::Kind& now : replayed.kinds)
    if (!recorded.Find(now.name)) d.lines.push_back(fmt::format("{}: not recorded, there now", now.name));
  d.Near("player shots", recorded.player.shots, replayed.player.shots);
  d.Near("player hits", recorded.player.hits, replayed.player.hits);
  d.Near("player damage taken", recorded.player.damageTaken, replayed.player.damageTaken);
  return d.lines;
}

}  // namespace app
