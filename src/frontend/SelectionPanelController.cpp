/*
 * Runs a pick-and-buy panel over data that a derived class hands in through items() and its key
 * methods. Enabling it marks item 0 as owned and shows the saved selection. A tap then shows
 * another item and either saves it as the selection or offers it for sale. A purchase takes two
 * steps: Buy checks the cash and stores the item in pending_, and BuyNow checks again before it
 * writes ownership, cash and selection. OK, or disabling the panel, drops the pending item.
 */
#include "frontend/SelectionPanelController.h"

#include <fmt/format.h>

#include "core/GameObject.h"
#include "core/World.h"
#include "frontend/MainMenuController.h"
#include "frontend/SavedSelection.h"
#include "level/SavedKeys.h"
#include "storage/SavedState.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace frontend {

using engine::GameObject;
namespace keys = level::keys;

namespace {

void Show(GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

// Gives null both for an index outside the list and for an empty reference, so callers can pass
// any index and need only the null test that Show makes.
template <class T>
T* At(const std::vector<engine::ObjectRef<T>>& list, int index) {
  return index >= 0 && index < int(list.size()) ? list[size_t(index)].get() : nullptr;
}

// Turns a stat into a bar fill: 75 gives 0.75. An item without an entry gets an empty bar.
float StatOf(const std::vector<float>& stats, int index) {
  return index >= 0 && index < int(stats.size()) ? stats[size_t(index)] / 100.0f : 0.0f;
}

void Fill(engine::Image* bar, float amount) {
  if (bar) bar->SetFillAmount(amount);
}

MainMenuController* Menu(engine::World& world) { return MainMenuController::Statics(world).instance; }

GameObject* ParentOf(GameObject* object) {
  if (!object) return nullptr;
  engine::Transform* parent = object->transform().parent();
  return parent ? &parent->gameObject() : nullptr;
}

}  // namespace

int SelectionPanelController::ItemCount() const { return int(items().models.size()); }

bool SelectionPanelController::Owned(int item) const { return world().savedState().GetInt(UnlockedKey(item), 0) == 1; }

int SelectionPanelController::Price(int item) const {
  const std::vector<int>& prices = items().prices;
  return item >= 0 && item < int(prices.size()) ? prices[size_t(item)] : 0;
}

GameObject* SelectionPanelController::Container() const { return container_.get(); }

GameObject* SelectionPanelController::PriceBox() const {
  engine::Text* price = items().priceText;
  return price ? ParentOf(&price->gameObject()) : nullptr;
}

bool SelectionPanelController::DialogOpen() const {
  return (AreYouSurePanel && AreYouSurePanel->activeSelf()) || (NotEnoughPanel && NotEnoughPanel->activeSelf());
}

// Closing the dialogs also cancels the purchase, because BuyNow acts only on pending_.
void SelectionPanelController::CloseDialogs() {
  Show(AreYouSurePanel.get(), false);
  Show(NotEnoughPanel.get(), false);
  pending_.reset();
}

// ---------------------------------------------------------------- activation

void SelectionPanelController::OnEnable() {
  SetInstance();
  engine::SavedState& saved = world().savedState();
  // The first item is always owned.
  saved.SetInt(UnlockedKey(0), 1);

  // Holds references into the derived controller's vectors, so it is fetched anew in each method
  // and not stored.
  const Items it = items();
  const int count = int(it.models.size());
  const int s = SavedSelection(world(), SelectedKey(), count, ItemWord());
  container_ = ParentOf(At(it.models, 0));
  // Needed on each activation, since OnDisable or Buy may have left the container hidden.
  Show(Container(), true);
  ShowItem(s);
  ShowStats(s);
  // Lock, price and buy button start hidden; ItemTapped brings them back when a locked item is
  // tapped.
  Show(BuyBtn.get(), false);
  Show(LockImage.get(), false);
  Show(PriceBox(), false);
  if (differences().showSelectOnActivation) Show(SelectBtn.get(), true);
  if (engine::Button* button = At(it.buttons, s)) button->Select();
  if (differences().nameOnActivation && it.nameText && s < int(it.names.size()))
    it.nameText->text = it.names[size_t(s)];
}

void SelectionPanelController::OnDisable() {
  // A dialog left open would let a later confirm buy what nobody confirmed.
  CloseDialogs();
  GameObject* container = Container();
  // When the first model is gone, only a panel with this flag set still hides its container; the
  // other leaves it as it is.
  if (differences().hideContainerWithoutFirstModel || At(items().models, 0)) Show(container, false);
}

// ---------------------------------------------------------------- the shown item

void SelectionPanelController::ShowItem(int index) {
  const Items it = items();
  // Everything goes off before one item goes on, so no earlier model or frame stays visible. An
  // index outside a list leaves that whole list off.
  for (const auto& model : it.models) Show(model.get(), false);
  for (const auto& frame : HighLighters) Show(frame.get(), false);
  Show(At(it.models, index), true);
  Show(At(HighLighters, index), true);
}

void SelectionPanelController::ShowStats(int index) {
  Fill(RangeSlider.get(), StatOf(Range, index));
  Fill(DamageSlider.get(), StatOf(Damage, index));
  Fill(FireRateSlider.get(), StatOf(FireRate, index));
  Fill(ScopeSlider.get(), StatOf(Scope, index));
}

void SelectionPanelController::ShowOwnedLook(bool owned) {
  Show(LockImage.get(), !owned);
  Show(BuyBtn.get(), !owned);
  Show(PriceBox(), !owned);
  Show(SelectBtn.get(), owned);
}

void SelectionPanelController::ItemTapped(int index) {
  // While a dialog is open the tapped item would become the one a confirm buys.
  if (DialogOpen()) return;
  if (differences().clickOnItemTap)
    if (MainMenuController* menu = Menu(world())) menu->ClickEffect();
  const Items it = items();
  if (index < 0 || index >= int(it.models.size())) return;
  // Remembered for Buy, which takes no index. A tap outside the range has already returned and
  // leaves the earlier item in place.
  pointer = index;
  ShowItem(index);
  if (it.nameText && index < int(it.names.size())) it.nameText->text = it.names[size_t(index)];
  ShowStats(index);
  if (Owned(index)) {
    ShowOwnedLook(true);
    world().savedState().SetInt(SelectedKey(), index);
  } else {
    ShowOwnedLook(false);
    // Written only for a locked item; for an owned one the price box is hidden, so its old text
    // does not show.
    if (it.priceText) it.priceText->text = fmt::format("{}", Price(index));
  }
}

// ---------------------------------------------------------------- purchase

void SelectionPanelController::Buy() {
  if (DialogOpen()) return;
  // Hidden for either dialog that follows; BuyNow and OK both show it again.
  Show(Container(), false);
  if (MainMenuController* menu = Menu(world())) menu->ClickEffect();
  // Missing cash counts as 0. A price equal to the cash passes: 500 against 500 opens the
  // confirmation.
  if (world().savedState().GetInt(keys::TotalCash, 0) < Price(pointer)) {
    Show(NotEnoughPanel.get(), true);
  } else {
    pending_ = pointer;
    Show(AreYouSurePanel.get(), true);
  }
}

void SelectionPanelController::BuyNow() {
  if (MainMenuController* menu = Menu(world())) menu->ClickEffect();
  Show(Container(), true);
  Show(AreYouSurePanel.get(), false);
  // Taken out and cleared before the checks, so one confirmation is used up whether or not the
  // purchase goes through.
  const std::optional<int> item = pending_;
  pending_.reset();

  engine::SavedState& saved = world().savedState();
  // Only the confirmed item, only while it is unowned and affordable: a second confirm, or cash spent
  // since, writes nothing.
  if (!item || *item < 0 || *item >= ItemCount() || Owned(*item)) return;
  const int price = Price(*item);
  // A negative price is refused because subtracting it below would add cash.
  if (price < 0 || saved.GetInt(keys::TotalCash, 0) < price) return;

  saved.SetInt(UnlockedKey(*item), 1);
  level::AddSaturating(saved, keys::TotalCash, -price);
  if (MainMenuController* menu = Menu(world())) menu->UpdateCashTexts();
  // Taps are ignored while the confirmation is open, so the item on screen is still the one just
  // bought.
  ShowOwnedLook(true);
  saved.SetInt(SelectedKey(), *item);
}

void SelectionPanelController::OK() {
  if (differences().clickOnOK)
    if (MainMenuController* menu = Menu(world())) menu->ClickEffect();
  Show(Container(), true);
  CloseDialogs();
}

}  // namespace frontend
