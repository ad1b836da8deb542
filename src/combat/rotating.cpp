/*
 * Composes a fixed turn with the world rotation each frame; the multiplication order picks the
 * axes.
 */
#include "combat/rotating.h"

#include "core/Transform.h"

namespace combat {

void rotating::Update() {
  const engine::Quaternion turn = engine::math::Euler(xAngle, yAngle, zAngle);
  engine::Transform& t = transform();
  t.SetRotation(is_self ? t.rotation() * turn : turn * t.rotation());
}

}  // namespace combat
