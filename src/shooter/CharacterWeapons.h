#pragma once
// A character's weapon list; the selected gun is the one active in the right hand.
#include <vector>

#include "core/Component.h"
#include "core/ObjectRef.h"

namespace shooter {

class Gun;

class CharacterWeapons : public engine::Component {
 public:
  /// The guns in selection order: number n selects Guns[n - 1].
  std::vector<engine::ObjectRef<Gun>> Guns;
  /// The hand object that holds the selected gun (the only active one under it).
  engine::ObjectRef<engine::GameObject> RightHand;
  /// Index of the gun selected when the character wakes; -1 for none.
  int StartWeapon = 0;

  /// The selected gun; null when none is selected or it was removed.
  Gun* current() const;
  /// Index of the selected gun; -1 when none.
  int selectedIndex() const { return selected_; }
  /// Selects gun number (1-based) number; false, changing nothing, outside 1 to Guns.size().
  bool SelectByNumber(int number);
  /// Selects Guns[index]: it goes into the right hand and becomes active, the others inactive.
  bool Select(int index);
  /// Fires the selected gun once if it is ready.
  void Fire();
  /// Reloads the selected gun.
  void Reload();

  /// The gun active under the right hand of a character; null when there is none.
  static Gun* GunInRightHand(const engine::GameObject& character);

 protected:
  void Awake() override;

 private:
  int selected_ = -1;
};

}  // namespace shooter
