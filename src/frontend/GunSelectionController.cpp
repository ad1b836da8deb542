/*
 * Fits the gun panel into SelectionPanelController: the overrides hand the base class the gun
 * lists, the save keys and the behaviour switches, and a tap goes straight to ItemTapped. The
 * current panel is published through a static field looked up by World.
 */
#include "frontend/GunSelectionController.h"

#include "core/World.h"
#include "level/SavedKeys.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace frontend {

GunSelectionController::StaticFields& GunSelectionController::Statics(engine::World& world) {
  return world.Statics<StaticFields>();
}

void GunSelectionController::GunsBtn(int index) { ItemTapped(index); }

SelectionPanelController::Items GunSelectionController::items() const {
  // Filled by position, so the order has to match the members of Items.
  return {Guns, GunsBtns, GunsName, GunsPrice, GunPriceText.get(), GunNameText.get()};
}

SelectionPanelController::Differences GunSelectionController::differences() const {
  return {.showSelectOnActivation = true,
          .nameOnActivation = false,
          .clickOnItemTap = true,
          .clickOnOK = true,
          .hideContainerWithoutFirstModel = true};
}

std::string GunSelectionController::UnlockedKey(int item) const { return level::GunUnlockedKey(item); }

std::string_view GunSelectionController::SelectedKey() const { return level::keys::SelectedGun; }

void GunSelectionController::SetInstance() { Statics(world()).instance = this; }

void GunSelectionController::OnDestroy() {
  StaticFields& statics = Statics(world());
  // Cleared only while it still points here, so a panel that has since taken its place stays
  // published.
  if (statics.instance == this) statics.instance = nullptr;
}

}  // namespace frontend
