#pragma once
// One frame of a cut-scene's flight, apart from the objects that fly it, so that the check of the
// level data can fly a path ahead and tell a flight that never ends (the player's camera would stay off).
#include <optional>
#include <vector>

#include "core/Math.h"

namespace level {

struct FlightPose {
  engine::Vector3 position{0};
  engine::Quaternion rotation{1, 0, 0, 0};
};

struct FlightState {
  FlightPose self;
  /// Index of the path point being approached, and the distance to it as last measured.
  int pointer = 0;
  float distance = 0;
};

/// Distance from a path point at which the flight takes the next one.
inline constexpr float kFlightReach = 1;

/// Flies one frame over the path points: takes the next point once within kFlightReach of this one,
/// then moves speed along its own forward and turns towards the point's orientation (factor
/// timeScale × speed × 5 within 0 to 1). True when this frame took the last point.
bool FlightStep(FlightState& state, const std::vector<FlightPose>& points, float speed, float timeScale);

struct FlightOutcome {
  /// Frames until the last point is taken; none when it is not within maxFrames.
  std::optional<int> frames;
  /// The point the flight was stuck on, and the nearest it came to it.
  int pointer = 0;
  float nearest = 0;
};

/// Flies the whole path from start at time scale 1, for at most maxFrames frames.
FlightOutcome FlyAhead(const FlightPose& start, const std::vector<FlightPose>& points, float speed, int maxFrames);

}  // namespace level
