#pragma once
// A view into the scene. Only one camera is current: the one enabled last among those still enabled,
// so a cut-scene camera takes over while the player's camera is switched off, and hands the view back
// when it goes off itself.
#include "core/Component.h"
#include "core/Math.h"

namespace engine {

class World;
class TypeRegistry;

class Camera : public Component {
 public:
  /// Vertical field of view in degrees. [Limit: > 0, < 180]
  float fieldOfView = 60;
  /// Metres from the camera to the nearest and farthest drawn points. [Limit: 0 < near < far]
  float nearClipPlane = 0.1f;
  float farClipPlane = 1000;
  /// Width over height of the view; the window sets it from its size. [Limit: > 0]
  float aspect = 16.0f / 9.0f;
  /// Below this aspect the view keeps its width rather than its height: a narrower view opens its
  /// vertical field of view so it sees as far to the sides as a view of this aspect does (a phone held
  /// upright sees what it sees held flat, smaller). 0 keeps fieldOfView at every aspect. [Limit: >= 0]
  float minimumAspect = 0;

  /// The vertical field of view the view is drawn with, in degrees: fieldOfView, opened for a view
  /// narrower than minimumAspect.
  float verticalFieldOfView() const;

  /// The current camera of a World; null when no camera is enabled.
  static Camera* Current(World& world);
  /// True while this camera is the current one.
  bool isCurrent() const;

  /// A world point in viewport units: x, y from 0 to 1 across the view (0, 0 lower left) for points in view,
  /// z the metres in front of the camera (negative behind it).
  Vector3 WorldToViewportPoint(Vector3 worldPoint) const;
  /// Unit world direction from the camera through a viewport point ((0.5, 0.5) is straight ahead).
  Vector3 ViewportPointToDirection(Vector2 viewportPoint) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

/// Registers Camera with its fields (idempotent).
void RegisterCameraType(TypeRegistry& registry);

}  // namespace engine
