#include "app/window/ShadowBox.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace app {

using engine::Vector3;

ShadowBox ShadowBox::Fit(Vector3 cameraPosition, Vector3 cameraForward, Vector3 lightDirection, float width,
                         float ahead, float depth, int resolution) {
  ShadowBox box;
  float length = glm::length(lightDirection);
  Vector3 light = length > 1e-6f ? lightDirection / length : Vector3(0, -1, 0);
  // The eye looks along -z: its z axis points back at the light.
  Vector3 z = -light;
  Vector3 up = std::abs(light.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
  Vector3 x = glm::normalize(glm::cross(up, z));
  Vector3 y = glm::cross(z, x);
  box.view = glm::mat4(1);
  for (int i = 0; i < 3; ++i) {
    box.view[i][0] = x[i];
    box.view[i][1] = y[i];
    box.view[i][2] = z[i];
  }
  // Level forward: a camera looking down centres the box nearer, one looking straight down on itself.
  Vector3 centre = cameraPosition + Vector3(cameraForward.x, 0, cameraForward.z) * ahead;
  Vector3 c = Vector3(box.view * glm::vec4(centre, 1));
  box.texel = width / float(resolution > 0 ? resolution : 1);
  c.x = std::floor(c.x / box.texel) * box.texel;
  c.y = std::floor(c.y / box.texel) * box.texel;
  float half = width * 0.5f;
  box.projection = glm::ortho(c.x - half, c.x + half, c.y - half, c.y + half, -c.z - depth, -c.z + depth);
  return box;
}

}  // namespace app
