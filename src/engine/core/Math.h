#pragma once
// Vector, rotation and colour types with the conventions game code expects:
// Y up, +Z forward, +X right; Euler angles in degrees applied Z, then X, then Y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Quaternion = glm::quat;

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  bool operator==(const Color&) const = default;
  static Color White() { return {1, 1, 1, 1}; }
  static Color Red() { return {1, 0, 0, 1}; }
  static Color Clear() { return {0, 0, 0, 0}; }
};

namespace math {

inline const Vector3 kForward{0, 0, 1};
inline const Vector3 kUp{0, 1, 0};
inline const Vector3 kRight{1, 0, 0};

inline Quaternion Identity() { return Quaternion(1, 0, 0, 0); }
/// Rotation from Euler angles in degrees (applied Z, then X, then Y).
Quaternion Euler(float x, float y, float z);
inline Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
/// Euler angles in degrees, each in [0, 360).
Vector3 EulerAngles(const Quaternion& q);
/// Rotation whose +Z looks along forward with the given up; identity for a zero forward.
Quaternion LookRotation(Vector3 forward, Vector3 up = kUp);
/// Angle in degrees about an axis.
Quaternion AngleAxis(float degrees, Vector3 axis);
/// Spherical interpolation, t clamped to [0, 1].
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
/// Rotates from a towards b by at most maxDegrees.
Quaternion RotateTowards(const Quaternion& a, const Quaternion& b, float maxDegrees);
/// Angle between two rotations in degrees.
float Angle(const Quaternion& a, const Quaternion& b);

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * Clamp01(t); }
inline Color Lerp(Color a, Color b, float t) {
  t = Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline float Distance(Vector3 a, Vector3 b) { return glm::length(a - b); }
/// Moves a towards b by at most maxDelta (distance units).
Vector3 MoveTowards(Vector3 a, Vector3 b, float maxDelta);
inline Vector3 Normalized(Vector3 v) {
  float len = glm::length(v);
  return len > 1e-6f ? v / len : Vector3(0);
}

}  // namespace math
}  // namespace engine
