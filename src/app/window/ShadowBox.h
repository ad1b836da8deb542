#pragma once
// Where the one shadow map looks: an orthographic box along the light, a square of the ground some way
// ahead of the camera (where most of what it sees stands), moved only in whole texels of the map so
// shadow edges keep still while the camera moves.
#include "core/Math.h"

namespace app {

struct ShadowBox {
  /// World to the light's eye space: a rotation only, so snapping in it is stable.
  glm::mat4 view{1};
  glm::mat4 projection{1};
  /// Metres one texel of the map spans.
  float texel = 0;

  /// World to the map's clip space.
  glm::mat4 viewProjection() const { return projection * view; }

  /// The box for a camera (position, forward) under a light shining along lightDirection: width metres
  /// square, centred ahead metres in front of the camera along its level forward, reaching depth metres
  /// towards and away from the light, snapped to texels of a map of resolution pixels across.
  static ShadowBox Fit(engine::Vector3 cameraPosition, engine::Vector3 cameraForward, engine::Vector3 lightDirection,
                       float width, float ahead, float depth, int resolution);
};

}  // namespace app
