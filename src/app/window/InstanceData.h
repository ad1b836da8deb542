#pragma once
// What one drawn copy of a shape or a model's part carries to the shaders, as per-instance vertex
// attributes: one buffer of these a frame serves the shadow, colour and id passes alike.
#include <cstdint>

#include "core/Math.h"

namespace app {

struct InstanceData {
  glm::mat4 model{1};  // its space to the world (a skinned part: the model's space to the world)
  glm::vec4 color{1};  // base colour, alpha included
  glm::vec4 emission{0};
  glm::vec4 texture{0, 0, 1, 1};  // the pattern's offset (xy) and tiling (zw)
  /// Lit (1 or 0), the pattern's seed (below 0: untextured), metallic, roughness.
  glm::vec4 material{1, -1, 0, 1};
  uint8_t id[4] = {0, 0, 0, 255};  // the object-id pass's colour
};

}  // namespace app
