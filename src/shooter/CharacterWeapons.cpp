/*
 * Switches a character between its listed guns and passes fire and reload on to the selected one.
 * Selecting deactivates the other guns, puts the chosen one under the right hand and activates it;
 * a refused index leaves things as they were.
 */
#include "shooter/CharacterWeapons.h"

#include "core/GameObject.h"
#include "shooter/Gun.h"

namespace shooter {

void CharacterWeapons::Awake() {
  if (StartWeapon >= 0) Select(StartWeapon);
}

Gun* CharacterWeapons::current() const {
  if (selected_ < 0 || selected_ >= int(Guns.size())) return nullptr;
  return Guns[size_t(selected_)].get();
}

bool CharacterWeapons::SelectByNumber(int number) { return Select(number - 1); }

bool CharacterWeapons::Select(int index) {
  if (index < 0 || index >= int(Guns.size()) || !Guns[size_t(index)]) return false;
  engine::GameObject* hand = RightHand.get();
  for (size_t i = 0; i < Guns.size(); ++i) {
    Gun* gun = Guns[i].get();
    // The chosen gun is skipped because deactivating it would cancel its running reload through
    // Gun::OnDisable.
    if (!gun || int(i) == index) continue;
    gun->gameObject().SetActive(false);
  }
  // Asked for again, so a gun removed while the others were switched off is not selected.
  Gun* chosen = Guns[size_t(index)].get();
  if (!chosen) return false;
  engine::Transform& t = chosen->transform();
  if (hand && t.parent() != &hand->transform()) t.SetParent(&hand->transform(), false);
  chosen->gameObject().SetActive(true);
  selected_ = index;
  return true;
}

void CharacterWeapons::Fire() {
  if (Gun* gun = current()) gun->Fire();
}

void CharacterWeapons::Reload() {
  if (Gun* gun = current()) gun->Reload();
}

Gun* CharacterWeapons::GunInRightHand(const engine::GameObject& character) {
  auto* weapons = character.GetComponentInChildren<CharacterWeapons>(true);
  engine::GameObject* hand = weapons ? weapons->RightHand.get() : nullptr;
  return hand ? hand->GetComponentInChildren<Gun>() : nullptr;
}

}  // namespace shooter
