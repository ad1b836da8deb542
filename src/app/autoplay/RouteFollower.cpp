#include "app/autoplay/RouteFollower.h"

#include "core/World.h"
#include "navigation/NavigationSystem.h"

namespace app {

namespace {

float Across(engine::Vector3 a, engine::Vector3 b) { return glm::length(engine::Vector2(a.x - b.x, a.z - b.z)); }

engine::Vector3 Flat(engine::Vector3 v) {
  v.y = 0;
  return engine::math::Normalized(v);
}

}  // namespace

void RouteFollower::Clear() {
  corners_.clear();
  next_ = 0;
  hasGoal_ = false;
  sidestepUntil_ = -1;
}

void RouteFollower::Plan(engine::World& world, engine::Vector3 from, engine::Vector3 goal, double now) {
  engine::NavMeshPath path = engine::NavigationSystem::Of(world).FindPath(from, goal);
  corners_ = std::move(path.corners);
  reaches_ = path.status == engine::NavMeshPathStatus::Complete;
  // The first corner is where the walker stands.
  next_ = corners_.size() > 1 ? 1 : 0;
  plannedAt_ = now;
  ++plans_;
}

engine::Vector3 RouteFollower::Steer(engine::World& world, engine::Vector3 from, engine::Vector3 goal,
                                     float arriveMetres, double now) {
  const float left = Across(from, goal);
  if (left <= arriveMetres) return engine::Vector3(0);

  const bool newGoal = !hasGoal_ || engine::math::Distance(goal, goal_) > 1.0f;
  if (newGoal) {
    hasGoal_ = true;
    goal_ = goal;
    bestDistance_ = left;
    bestAt_ = now;
    sidestepUntil_ = -1;
  }
  if (left < bestDistance_ - 0.5f) {
    bestDistance_ = left;
    bestAt_ = now;
  }
  const bool stuck = now - bestAt_ > kStuckSeconds;
  if (stuck) {
    // Something the mesh does not know (another character, a moved object) is in the way: step aside.
    sidestepUntil_ = now + 0.4;
    bestAt_ = now;
  }
  if (newGoal || stuck || now - plannedAt_ >= kReplanSeconds) Plan(world, from, goal, now);

  while (next_ < corners_.size() && Across(from, corners_[next_]) < kCornerReach) ++next_;
  // At the end of a path that stops short of the goal, this is as near as walking gets.
  if (corners_.empty() || (next_ == corners_.size() && !reaches_)) return engine::Vector3(0);
  engine::Vector3 target = next_ < corners_.size() ? corners_[next_] : goal;
  engine::Vector3 direction = Flat(target - from);
  if (now < sidestepUntil_) direction = Flat(engine::math::Normalized(glm::cross(engine::math::kUp, direction)) + direction);
  return direction;
}

}  // namespace app
