/*
 * Collects a character's input between updates and applies it to the components on the same
 * object. Give and the press methods only record; Update empties the recorded presses first, then
 * drives the motor, the weapons and the grenade throw in that order.
 */
#include "shooter/ThirdPersonInput.h"

#include <utility>

#include "core/GameObject.h"
#include "core/World.h"
#include "shooter/CharacterMotor.h"
#include "shooter/CharacterWeapons.h"
#include "shooter/GrenadeThrower.h"
#include "shooter/KitHooks.h"

namespace shooter {

void ThirdPersonInput::Give(const InputFrame& frame) {
  engine::Vector2 look = frame_.look + frame.look;  // two gives in one frame turn by both
  // The whole frame is replaced, so a later give overrides move, fire and aim, while the presses
  // are gathered in their own fields below and survive it.
  frame_ = frame;
  frame_.look = look;
  if (frame.weaponNumber != 0) weaponNumber_ = frame.weaponNumber;
  reload_ = reload_ || frame.reload;
  if (frame.grenade) ++grenadePresses_;
}

void ThirdPersonInput::SelectWeapon(int number) { weaponNumber_ = number; }

void ThirdPersonInput::Update() {
  // Taken before the alive check, so presses given to a dead character are dropped instead of
  // piling up.
  int number = std::exchange(weaponNumber_, 0);
  bool reload = std::exchange(reload_, false);
  bool fireOnce = std::exchange(fireOnce_, false);
  int grenades = std::exchange(grenadePresses_, 0);
  engine::Vector2 look = std::exchange(frame_.look, engine::Vector2(0));

  CharacterMotor* motor = GetComponent<CharacterMotor>();
  if (!motor || !motor->isAlive()) return;
  motor->SetMoveInput(frame_.move);
  if (frame_.aimAlong) motor->AimAlong(frame_.aimDirection);
  else motor->TurnAim(look.x, look.y);

  if (CharacterWeapons* weapons = GetComponent<CharacterWeapons>()) {
    // Selection comes before reloading and firing, so both are asked for after the switch.
    if (number != 0) weapons->SelectByNumber(number);
    if (reload) weapons->Reload();
    if (frame_.fire || fireOnce) weapons->Fire();
  }
  KitHooks& hooks = KitHooks::Of(world());
  for (int i = 0; i < grenades; ++i) {
    // The game counts every press, also those that find a throw under way.
    if (hooks.grenade) hooks.grenade();
    GrenadeThrower* thrower = GetComponent<GrenadeThrower>();
    if (thrower && !thrower->throwing()) thrower->Throw();
  }
}

}  // namespace shooter
