#pragma once
// The character panel: the characters' models, names, prices and stats; an owned character is
// selected by a tap ("SelectedPlayer"), a locked one bought for cash ("PlayerUnlocked" + index).
#include <string>
#include <vector>

#include "frontend/SelectionPanelController.h"

namespace engine {
class World;
}

namespace frontend {

class PlayerSelectionController : public SelectionPanelController {
 public:
  struct StaticFields {
    /// The active character panel; null while none is.
    PlayerSelectionController* instance = nullptr;
  };
  /// The static fields of a World.
  static StaticFields& Statics(engine::World& world);

  // One element per character, index = character index; the models are children of one container.
  std::vector<engine::ObjectRef<engine::GameObject>> Players;
  std::vector<engine::ObjectRef<engine::Button>> PlayersBtns;
  std::vector<std::string> PlayersName;
  /// Cash [Limit: >= 0].
  std::vector<int> PlayersPrice;
  /// Its parent is the price box, shown and hidden with it.
  engine::ObjectRef<engine::Text> PlayerPriceText;
  engine::ObjectRef<engine::Text> PlayerNameText;

  /// Shows the character of the tapped button; an owned one becomes "SelectedPlayer" at once.
  void PlayersBtn(int index);

 protected:
  Items items() const override;
  Differences differences() const override;
  std::string UnlockedKey(int item) const override;
  std::string_view SelectedKey() const override;
  std::string_view ItemWord() const override { return "characters"; }
  void SetInstance() override;
  void OnDestroy() override;
};

}  // namespace frontend
