/*
 * Builds and takes apart rotations in the Y * X * Z order, and steps values towards a target
 * without passing it. Angle feeds RotateTowards, which turns a limit in degrees into a fraction
 * for Slerp.
 */
#include "core/Math.h"

#include <cmath>

namespace engine::math {

Quaternion AngleAxis(float degrees, Vector3 axis) {
  return glm::angleAxis(glm::radians(degrees), Normalized(axis));
}

Quaternion Euler(float x, float y, float z) {
  // The rightmost factor acts first, so z is applied before x and x before y.
  return AngleAxis(y, kUp) * AngleAxis(x, kRight) * AngleAxis(z, kForward);
}

Vector3 EulerAngles(const Quaternion& q) {
  // Inverse of the Y * X * Z composition.
  glm::mat3 m = glm::mat3_cast(q);
  // m[col][row]
  float sx = -m[2][1];
  // Rounding can push the sine just past 1, where asin would return NaN.
  sx = std::clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // With x near 90 or -90 degrees, y and z turn about the same line, so z is set to 0 and y
    // carries the whole turn.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  auto wrap = [](float rad) {
    float d = glm::degrees(rad);
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    // A tiny negative angle plus 360 rounds to exactly 360 in float, which must become 0.
    if (d >= 360.0f) d -= 360.0f;
    return d;
  };
  return {wrap(x), wrap(y), wrap(z)};
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = Normalized(forward);
  // Normalized gives length 1 or 0, so 0.5 separates the two cleanly.
  if (glm::length(f) < 0.5f) return Identity();
  Vector3 r = glm::cross(up, f);
  // When up is parallel to forward their cross product vanishes, so another axis stands in: kRight
  // if forward is nearly vertical, otherwise kUp.
  if (glm::length(r) < 1e-6f) r = glm::cross(std::abs(f.y) < 0.9f ? kUp : kRight, f);
  r = Normalized(r);
  Vector3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return glm::slerp(a, b, Clamp01(t));
}

float Angle(const Quaternion& a, const Quaternion& b) {
  // From the relative rotation by atan2: acos of a dot product a hair under 1 turns float rounding
  // into hundredths of a degree.
  Quaternion d = glm::conjugate(a) * b;
  float s = glm::length(Vector3(d.x, d.y, d.z));
  // q and -q are the same rotation; taking |w| measures the shorter way round, from 0 to 180
  // degrees.
  return glm::degrees(2.0f * std::atan2(s, std::abs(d.w)));
}

Quaternion RotateTowards(const Quaternion& a, const Quaternion& b, float maxDegrees) {
  float angle = Angle(a, b);
  if (angle <= 1e-4f) return b;
  // With 90 degrees to go and a limit of 30, t is 1/3.
  return Slerp(a, b, std::min(1.0f, maxDegrees / angle));
}

Vector3 MoveTowards(Vector3 a, Vector3 b, float maxDelta) {
  Vector3 d = b - a;
  float len = glm::length(d);
  if (len <= maxDelta || len < 1e-9f) return b;
  return a + d / len * maxDelta;
}

}  // namespace engine::math
