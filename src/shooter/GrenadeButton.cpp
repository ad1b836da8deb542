/*
 * Turns a tap into a grenade press by going from the camera to the character it follows and on to
 * that character's input.
 */
#include "shooter/GrenadeButton.h"

#include "core/GameObject.h"
#include "core/World.h"
#include "presentation/Camera.h"
#include "shooter/CharacterMotor.h"
#include "shooter/ThirdPersonCamera.h"
#include "shooter/ThirdPersonInput.h"

namespace shooter {

void GrenadeButton::Throw() {
  ThirdPersonCamera* camera = Camera.get();
  if (!camera)
    if (engine::Camera* current = engine::Camera::Current(world())) camera = current->GetComponent<ThirdPersonCamera>();
  CharacterMotor* motor = camera ? camera->Target.get() : nullptr;
  // A followed character without a ThirdPersonInput ignores the tap.
  if (auto* input = motor ? motor->GetComponent<ThirdPersonInput>() : nullptr) input->ThrowGrenade();
}

}  // namespace shooter
