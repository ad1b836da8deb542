#pragma once
// Walks a character towards a goal along the corners of a navigation-mesh path, as a player would follow
// the route on screen: it plans with NavigationSystem::FindPath, heads for one corner after the other, and
// plans again when the goal moves, now and then, and when the walker stops making way.
#include <vector>

#include "core/Math.h"

namespace engine {
class World;
}

namespace app {

class RouteFollower {
 public:
  /// Metres (across the ground) within which a corner counts as passed.
  static constexpr float kCornerReach = 0.35f;
  /// Real seconds between plans for the same goal.
  static constexpr double kReplanSeconds = 1.0;
  /// Real seconds without 0.5 m of progress after which the walker counts as stuck.
  static constexpr double kStuckSeconds = 1.5;

  /// Unit direction across the ground to walk from `from` towards goal this frame; zero once within
  /// arriveMetres of the goal (across the ground), when no path leads towards it, and at the end of a path
  /// that cannot reach it. nowSeconds is real time, only compared with earlier calls.
  engine::Vector3 Steer(engine::World& world, engine::Vector3 from, engine::Vector3 goal, float arriveMetres,
                        double nowSeconds);
  /// Forgets the goal and its path.
  void Clear();

  /// Corners of the path being followed, start first; empty when there is none.
  const std::vector<engine::Vector3>& corners() const { return corners_; }
  /// Index of the corner being headed for.
  size_t cornerIndex() const { return next_; }
  /// Plans made so far.
  int plans() const { return plans_; }

 private:
  void Plan(engine::World& world, engine::Vector3 from, engine::Vector3 goal, double now);

  std::vector<engine::Vector3> corners_;
  size_t next_ = 0;
  bool reaches_ = false;  // the path ends at the goal, not only as near to it as the mesh allows
  bool hasGoal_ = false;
  engine::Vector3 goal_{0};
  double plannedAt_ = 0;
  int plans_ = 0;
  // Progress watch: the nearest the walker came to the goal, and when.
  float bestDistance_ = 0;
  double bestAt_ = 0;
  double sidestepUntil_ = -1;
};

}  // namespace app
