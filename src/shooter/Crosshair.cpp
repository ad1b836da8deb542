/*
 * Picks the cross's colour after the frame's updates, from the camera's enemy mark and the kit's
 * aim flag, and writes it to the image.
 */
#include "shooter/Crosshair.h"

#include <algorithm>

#include "core/GameObject.h"
#include "core/World.h"
#include "presentation/Camera.h"
#include "shooter/KitHooks.h"
#include "shooter/ThirdPersonCamera.h"
#include "ui/Image.h"

namespace shooter {

void Crosshair::LateUpdate() {
  ThirdPersonCamera* camera = Camera.get();
  if (!camera)
    if (engine::Camera* current = engine::Camera::Current(world())) camera = current->GetComponent<ThirdPersonCamera>();
  float alpha = std::clamp(Opacity, 0.0f, 1.0f);
  // Tested before the aim flag, so a marked enemy shows red even while aiming is not allowed.
  if (camera && camera->isActiveAndEnabled() && camera->enemyMarked())
    color_ = {1, 0, 0, alpha};
  else if (KitHooks::AimAllowed(world()))
    color_ = {1, 1, 1, alpha};
  else
    color_ = engine::Color::Clear();
  engine::Image* image = Cross ? Cross.get() : GetComponent<engine::Image>();
  if (image) image->color = color_;
}

}  // namespace shooter
