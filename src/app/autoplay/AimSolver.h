#pragma once
// Where to point a character's aim so that the shot its kit camera casts from behind the shoulder passes
// through a given point (the camera's ray starts beside and behind the character, not at its eyes).
#include "core/Math.h"

namespace shooter {
class ThirdPersonCamera;
}

namespace app {

/// Yaw (degrees about up, 0 along +Z) and pitch (degrees, positive down) of a world direction, as the
/// kit's motor reads an aim.
engine::Vector2 YawPitchOf(engine::Vector3 direction);
/// The unit world direction of a yaw and pitch in degrees.
engine::Vector3 DirectionOf(float yawDegrees, float pitchDegrees);

/// Unit aim direction for a character standing at characterPosition whose camera follows it, such that
/// the camera's aim ray passes through point (within a millimetre for points a few metres away or more).
engine::Vector3 AimThrough(const shooter::ThirdPersonCamera& camera, engine::Vector3 characterPosition, engine::Vector3 point);

}  // namespace app
