#pragma once
// Watches the fight of a running level from outside, beside LevelWatcher: what of each enemy kind and
// hazard the level holds, and each time the player comes within a hazard's reach, which no trigger of
// the game tells (a mine's blast reach, a laser beam whether it is on or off, gas); at the end it puts
// these together with the game's own fight statistics (level::FightStats) into the level's report.
#include <array>
#include <cstdint>
#include <vector>

#include "app/autoplay/FightReport.h"
#include "core/GameObject.h"
#include "core/ObjectRef.h"
#include "level/FightKind.h"

namespace engine {
class BoxCollider;
class World;
}  // namespace engine

namespace combat {
class MinesController;
}

namespace app {

class LevelWatcher;

class FightWatcher {
 public:
  /// Looks at the World after a frame: the first look at a running level counts what it holds, every
  /// look counts the hazards the player has come within since the last.
  void Observe(engine::World& world);
  /// The report of the level as it stands (call once it has ended), with how it ended from watcher.
  FightReport Report(engine::World& world, const LevelWatcher& watcher, int chapter, uint64_t seed) const;

 private:
  /// A hazard's reach: a mine's blast sphere, or the box of a beam or of gas.
  struct Zone {
    level::FightKind kind;
    engine::ObjectRef<combat::MinesController> mine;
    engine::ObjectRef<engine::BoxCollider> box;
    bool inside = false;
  };
  void Scan(const engine::GameObject& root);
  void WatchZones(const engine::GameObject& player);

  bool scanned_ = false;
  std::array<int, level::kFightKinds.size()> placed_{};
  std::array<int, level::kFightKinds.size()> chances_{};
  std::vector<Zone> zones_;
};

}  // namespace app
