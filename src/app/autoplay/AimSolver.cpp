#include "app/autoplay/AimSolver.h"

#include <algorithm>
#include <cmath>

#include "shooter/ThirdPersonCamera.h"

namespace app {

namespace math = engine::math;

namespace {
// Rounds of aiming taken whole before the rounds of half steps.
constexpr int kFullRounds = 8;
}  // namespace


engine::Vector2 YawPitchOf(engine::Vector3 direction) {
  const engine::Vector3 d = math::Normalized(direction);
  return {glm::degrees(std::atan2(d.x, d.z)), glm::degrees(std::asin(std::clamp(-d.y, -1.0f, 1.0f)))};
}

engine::Vector3 DirectionOf(float yawDegrees, float pitchDegrees) {
  return math::Euler(pitchDegrees, yawDegrees, 0) * math::kForward;
}

engine::Vector3 AimThrough(const shooter::ThirdPersonCamera& camera, engine::Vector3 characterPosition, engine::Vector3 point) {
  // The ray's start turns with the aim (and comes in before a wall behind the character), so the
  // direction is found by rounds of aiming from where the last guess put the camera; each round shrinks
  // the error by about offset / distance, so a far point settles in two or three and one a few metres
  // off in a dozen or so.
  const engine::Vector3 pivot = characterPosition + engine::Vector3(0, camera.PivotHeight, 0);
  engine::Vector3 direction = math::Normalized(point - pivot);
  for (int round = 0; round < 32; ++round) {
    const engine::Vector2 yp = YawPitchOf(direction);
    const engine::Vector3 origin = camera.PlaceFor(characterPosition, yp.x, yp.y);
    const engine::Vector3 next = math::Normalized(point - origin);
    if (next == engine::Vector3(0)) break;
    const bool settled = glm::length(next - direction) < 1e-6f;
    // Past a wall's edge the camera jumps in or out as the aim turns, and plain rounds can swing
    // between two guesses for ever: later rounds take half steps, which settle at the edge.
    direction = round < kFullRounds ? next : math::Normalized(direction + next);
    if (settled) break;
  }
  return direction;
}

}  // namespace app
