/*
 * Plugs the characters' data into the shared selection panel, which does the showing, selecting
 * and buying. The overrides are called from the base class, and a button tap goes straight to its
 * ItemTapped.
 */
#include "frontend/PlayerSelectionController.h"

#include "core/World.h"
#include "level/SavedKeys.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace frontend {

PlayerSelectionController::StaticFields& PlayerSelectionController::Statics(engine::World& world) {
  return world.Statics<StaticFields>();
}

void PlayerSelectionController::PlayersBtn(int index) { ItemTapped(index); }

// The vectors are passed by reference and the texts as raw pointers, so the result must not
// outlive this controller.
SelectionPanelController::Items PlayerSelectionController::items() const {
  return {Players, PlayersBtns, PlayersName, PlayersPrice, PlayerPriceText.get(), PlayerNameText.get()};
}

SelectionPanelController::Differences PlayerSelectionController::differences() const {
  return {.showSelectOnActivation = false,
          .nameOnActivation = true,
          .clickOnItemTap = false,
          .clickOnOK = false,
          .hideContainerWithoutFirstModel = false};
}

// Ownership is saved by index, so reordering Players would reassign what was bought.
std::string PlayerSelectionController::UnlockedKey(int item) const { return level::PlayerUnlockedKey(item); }

std::string_view PlayerSelectionController::SelectedKey() const { return level::keys::SelectedPlayer; }

void PlayerSelectionController::SetInstance() { Statics(world()).instance = this; }

void PlayerSelectionController::OnDestroy() {
  StaticFields& statics = Statics(world());
  // Cleared only if it still points here, so a panel registered later keeps its place.
  if (statics.instance == this) statics.instance = nullptr;
}

}  // namespace frontend
