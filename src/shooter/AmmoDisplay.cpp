/*
 * Rebuilds the label on each LateUpdate from the target motor's weapons and their current gun; a
 * missing link in that chain empties the text, so no stale count stays.
 */
#include "shooter/AmmoDisplay.h"

#include <fmt/format.h>

#include "core/GameObject.h"
#include "shooter/CharacterMotor.h"
#include "shooter/CharacterWeapons.h"
#include "shooter/Gun.h"
#include "ui/Text.h"

namespace shooter {

void AmmoDisplay::SetTarget(CharacterMotor* motor) { Target = motor; }

void AmmoDisplay::LateUpdate() {
  CharacterMotor* motor = Target.get();
  CharacterWeapons* weapons = motor ? motor->GetComponent<CharacterWeapons>() : nullptr;
  Gun* gun = weapons ? weapons->current() : nullptr;
  // 12 in the magazine and 36 spare show as "12/36".
  shown_ = gun ? fmt::format("{}/{}", gun->BulletsInMagazine, gun->SpareBullets) : std::string();
  engine::Text* label = Label ? Label.get() : GetComponent<engine::Text>();
  if (label) label->text = shown_;
}

}  // namespace shooter
