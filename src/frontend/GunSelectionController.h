#pragma once
// The gun panel: the guns' models, names, prices and stats; an owned gun is selected by a tap
// ("SelectedGun"), a locked one bought for cash ("GunUnlocked" + index). Unlike the character panel it
// clicks on item taps and on OK, shows the select control on opening and leaves the name text alone.
#include <string>
#include <vector>

#include "frontend/SelectionPanelController.h"

namespace engine {
class World;
}

namespace frontend {

class GunSelectionController : public SelectionPanelController {
 public:
  struct StaticFields {
    /// The active gun panel; null while none is.
    GunSelectionController* instance = nullptr;
  };
  /// The static fields of a World.
  static StaticFields& Statics(engine::World& world);

  // One element per gun, index = gun index; the models are children of one container.
  std::vector<engine::ObjectRef<engine::GameObject>> Guns;
  std::vector<engine::ObjectRef<engine::Button>> GunsBtns;
  std::vector<std::string> GunsName;
  /// Cash [Limit: >= 0].
  std::vector<int> GunsPrice;
  /// Its parent is the price box, shown and hidden with it.
  engine::ObjectRef<engine::Text> GunPriceText;
  engine::ObjectRef<engine::Text> GunNameText;

  /// Shows the gun of the tapped button; an owned one becomes "SelectedGun" at once.
  void GunsBtn(int index);

 protected:
  Items items() const override;
  Differences differences() const override;
  std::string UnlockedKey(int item) const override;
  std::string_view SelectedKey() const override;
  std::string_view ItemWord() const override { return "guns"; }
  void SetInstance() override;
  void OnDestroy() override;
};

}  // namespace frontend
