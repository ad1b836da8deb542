/*
 * Landed shots are counted per World, and each crosshair compares that count with the one it last
 * saw, so any number of them can react to the same shot. The cross's colour is chosen afresh every
 * frame.
 */
#include "shooter/Crosshair.h"

#include <algorithm>

#include "core/GameObject.h"
#include "core/Time.h"
#include "core/World.h"
#include "presentation/Camera.h"
#include "shooter/KitHooks.h"
#include "shooter/ThirdPersonCamera.h"
#include "ui/Image.h"

namespace shooter {

namespace {
struct LandedShots {
  int count = 0;
};
}  // namespace

void Crosshair::ShotLanded(engine::World& world) { ++world.Statics<LandedShots>().count; }

void Crosshair::LateUpdate() {
  const int landed = world().Statics<LandedShots>().count;
  // On the first frame landedSeen_ is −1, so shots landed earlier show no marker. Several shots
  // landing between two frames restart the time once.
  if (landedSeen_ >= 0 && landed != landedSeen_) landedAt_ = engine::Time::realtimeSinceStartup();
  landedSeen_ = landed;
  if (engine::Image* marker = HitMarker.get())
    marker->gameObject().SetActive(engine::Time::realtimeSinceStartup() - landedAt_ < HitMarkerSeconds);

  ThirdPersonCamera* camera = Camera.get();
  if (!camera)
    if (engine::Camera* current = engine::Camera::Current(world())) camera = current->GetComponent<ThirdPersonCamera>();
  float alpha = std::clamp(Opacity, 0.0f, 1.0f);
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
