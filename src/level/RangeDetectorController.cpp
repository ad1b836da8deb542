/*
 * Shares one detection flag among the zones of a World: an object tagged "Player" entering a
 * trigger sets it, and each zone recolours its own material from it.
 */
#include "level/RangeDetectorController.h"

#include "core/GameObject.h"
#include "core/World.h"
#include "physics/Collider.h"
#include "presentation/Material.h"

namespace level {

RangeDetectorController::StaticFields& RangeDetectorController::Statics(engine::World& world) {
  return world.Statics<StaticFields>();
}

void RangeDetectorController::Start() {
  Statics(world()).playerDetected = false;
  if (thisMateral) thisMateral->SetColor(NormalColor);
}

void RangeDetectorController::Update() {
  // Polled, since another zone may have set the flag.
  if (Statics(world()).playerDetected && thisMateral) thisMateral->SetColor(DetectedColor);
}

void RangeDetectorController::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().CompareTag("Player")) Statics(world()).playerDetected = true;
}

}  // namespace level
