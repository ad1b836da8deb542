/*
 * Tracks which enabled camera of a World is current and converts between world points and viewport
 * coordinates. Enabling pushes the camera on a stack kept with the World, disabling removes it,
 * and Current reads that stack. Both conversions take their angle from verticalFieldOfView, so
 * they agree with each other on narrow views too.
 */
#include "presentation/Camera.h"

#include <algorithm>
#include <cmath>

#include "core/EnabledStack.h"
#include "core/GameObject.h"
#include "core/World.h"
#include "scene/TypeRegistry.h"

namespace engine {
namespace {
EnabledStack<Camera>& Enabled(World& world) { return world.Statics<EnabledStack<Camera>>(); }

float TanHalfFov(float fov) { return std::tan(glm::radians(fov) * 0.5f); }
}  // namespace

Camera* Camera::Current(World& world) { return Enabled(world).Current(); }

bool Camera::isCurrent() const { return Current(world()) == this; }

void Camera::OnEnable() { Enabled(world()).Push(this); }

void Camera::OnDisable() { Enabled(world()).Remove(this); }

float Camera::verticalFieldOfView() const {
  // The negated tests also catch NaN, so the division below is by a positive aspect. With
  // fieldOfView 60, minimumAspect 2 and aspect 1, wide is 0.577 * 2 = 1.155 and the result is
  // about 98.2 degrees.
  if (!(minimumAspect > 0) || !(aspect > 0) || aspect >= minimumAspect) return fieldOfView;
  // The same horizontal half-angle as at minimumAspect, over the narrower view's height.
  const float wide = TanHalfFov(fieldOfView) * minimumAspect / aspect;
  return std::min(179.0f, glm::degrees(2 * std::atan(wide)));
}

Vector3 Camera::WorldToViewportPoint(Vector3 worldPoint) const {
  Vector3 local = glm::inverse(transform().rotation()) * (worldPoint - transform().position());
  float depth = local.z;
  float t = TanHalfFov(verticalFieldOfView());
  // Points behind the camera come out mirrored, as a projection gives them; callers look at z.
  float d = std::abs(depth) > 1e-6f ? depth : 1e-6f;
  // At depth d half the view is d * t high and d * t * aspect wide. With t = 1, aspect 1 and the
  // local point (1, 0, 2), x is 0.75 and y is 0.5.
  float x = 0.5f + local.x / (d * t * aspect) * 0.5f;
  float y = 0.5f + local.y / (d * t) * 0.5f;
  return {x, y, depth};
}

Vector3 Camera::ViewportPointToDirection(Vector2 viewportPoint) const {
  float t = TanHalfFov(verticalFieldOfView());
  // Undoes the mapping of WorldToViewportPoint for a point at depth 1.
  Vector3 local{(viewportPoint.x - 0.5f) * 2 * t * aspect, (viewportPoint.y - 0.5f) * 2 * t, 1};
  return math::Normalized(transform().rotation() * local);
}

void RegisterCameraType(TypeRegistry& registry) {
  registry.Register<Camera>("Camera")
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("aspect", &Camera::aspect)
      .Field("minimumAspect", &Camera::minimumAspect)
      .Validate([](const Camera& c, Validator& v) {
        // Written as negated ranges so that NaN is refused as well.
        if (!(c.fieldOfView > 0 && c.fieldOfView < 180)) v.Error("fieldOfView", "must be above 0 and below 180 degrees");
        if (!(c.nearClipPlane > 0)) v.Error("nearClipPlane", "must be above 0 metres");
        if (!(c.farClipPlane > c.nearClipPlane)) v.Error("farClipPlane", "must be beyond nearClipPlane");
        if (!(c.aspect > 0)) v.Error("aspect", "must be above 0");
        if (!(c.minimumAspect >= 0)) v.Error("minimumAspect", "must be 0 or more");
      });
}

}  // namespace engine
