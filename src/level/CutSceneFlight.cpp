/*
 * Advances a flight along path points by one frame, and repeats that frame to foretell whether a
 * path is ever finished. FlightStep changes only the state handed to it, so its caller decides
 * where the pose comes from and goes to. FlyAhead feeds it a private state, which lets a path be
 * tried out without moving an object.
 */
#include "level/CutSceneFlight.h"

#include <glm/gtc/quaternion.hpp>
#include <limits>

namespace level {
namespace {

// Component-wise blend, normalised; b is taken on a's side so the blend never passes through zero.
engine::Quaternion Nlerp(const engine::Quaternion& a, engine::Quaternion b, float t) {
  // A quaternion and its negative are the same rotation, so flipping b changes the path of the
  // blend, not its goal.
  if (glm::dot(a, b) < 0) b = -b;
  engine::Quaternion q(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
  return glm::normalize(q);
}

}  // namespace

bool FlightStep(FlightState& state, const std::vector<FlightPose>& points, float speed, float timeScale) {
  const int count = int(points.size());
  bool ended = false;
  if (state.pointer >= 0 && state.pointer < count)
    state.distance = engine::math::Distance(state.self.position, points[size_t(state.pointer)].position);
  if (state.distance <= kFlightReach) {
    ++state.pointer;
    // True for one frame only: later calls find the old distance still within reach and push
    // pointer beyond count.
    ended = state.pointer == count;
  }
  if (state.pointer >= 0 && state.pointer < count) {
    state.self.position += state.self.rotation * engine::math::kForward * speed;
    // At time scale 1, speed 0.1 turns half of the way each frame; 0.2 or more takes the whole
    // turn at once.
    const float t = engine::math::Clamp01(timeScale * speed * 5);
    state.self.rotation = Nlerp(state.self.rotation, points[size_t(state.pointer)].rotation, t);
  }
  return ended;
}

FlightOutcome FlyAhead(const FlightPose& start, const std::vector<FlightPose>& points, float speed, int maxFrames) {
  FlightOutcome out;
  FlightState state{start, 0, 0};
  int watched = -1;
  for (int frame = 1; frame <= maxFrames; ++frame) {
    if (FlightStep(state, points, speed, 1)) {
      out.frames = frame;
      return out;
    }
    // Reached with an empty path, where pointer goes from 0 to 1 without ever equalling the count
    // at the right moment; frames stays unset.
    if (state.pointer < 0 || state.pointer >= int(points.size())) break;
    // The nearest distance starts over with each point, so the outcome describes the point
    // approached last.
    if (state.pointer != watched) {
      watched = state.pointer;
      out.nearest = std::numeric_limits<float>::infinity();
    }
    out.pointer = state.pointer;
    out.nearest = std::min(out.nearest, engine::math::Distance(state.self.position, points[size_t(state.pointer)].position));
  }
  return out;
}

}  // namespace level
