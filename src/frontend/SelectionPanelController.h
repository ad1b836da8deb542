#pragma once
// What the character panel and the gun panel share: one item shown at a time with its model, highlight,
// name and four stat bars; owned items are selected by a tap, locked ones bought for cash through a
// confirmation. The two panels name their per-item arrays and keys differently and differ in a few
// steps; each derived controller supplies those.
#include <optional>
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/ObjectRef.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace frontend {

class SelectionPanelController : public engine::Component {
 public:
  // Stat bars: fill = the shown item's stat / 100.
  engine::ObjectRef<engine::Image> RangeSlider;
  engine::ObjectRef<engine::Image> DamageSlider;
  engine::ObjectRef<engine::Image> FireRateSlider;
  engine::ObjectRef<engine::Image> ScopeSlider;
  /// Per item, its stats [Limit: 0 to 100].
  std::vector<float> Range;
  std::vector<float> Damage;
  std::vector<float> FireRate;
  std::vector<float> Scope;
  /// The purchase confirmation; its confirm control calls BuyNow, its dismiss control OK.
  engine::ObjectRef<engine::GameObject> AreYouSurePanel;
  /// Shown when the cash does not cover the price; its dismiss control calls OK.
  engine::ObjectRef<engine::GameObject> NotEnoughPanel;
  /// The lock look of the shown item.
  engine::ObjectRef<engine::GameObject> LockImage;
  /// Shown for a locked item; calls Buy.
  engine::ObjectRef<engine::GameObject> BuyBtn;
  /// Shown instead of BuyBtn for an owned item.
  engine::ObjectRef<engine::GameObject> SelectBtn;
  /// Per item, the highlight frame of its button.
  std::vector<engine::ObjectRef<engine::GameObject>> HighLighters;
  /// The item whose button was tapped last; 0 when created and kept across activations.
  int pointer = 0;

  /// Opens the confirmation for the item tapped last, or the not-enough dialog when the cash is short.
  void Buy();
  /// Buys the item Buy opened the confirmation for: ownership, then cash, then selection. Nothing is
  /// written when that item is owned by now or the cash no longer covers its price.
  void BuyNow();
  /// Closes both dialogs; the shown item stays as it was.
  void OK();

  /// The number of items (the length of the model array).
  int ItemCount() const;
  /// The item the confirmation is open for; nullopt while it is closed.
  std::optional<int> pendingPurchase() const { return pending_; }

 protected:
  /// The differently named per-item data of a panel.
  struct Items {
    const std::vector<engine::ObjectRef<engine::GameObject>>& models;
    const std::vector<engine::ObjectRef<engine::Button>>& buttons;
    const std::vector<std::string>& names;
    const std::vector<int>& prices;
    /// Its parent is the price box.
    engine::Text* priceText;
    engine::Text* nameText;
  };
  /// The steps in which the two panels differ.
  struct Differences {
    bool showSelectOnActivation;
    bool nameOnActivation;
    bool clickOnItemTap;
    bool clickOnOK;
    bool hideContainerWithoutFirstModel;
  };

  virtual Items items() const = 0;
  virtual Differences differences() const = 0;
  /// "PlayerUnlocked" + i or "GunUnlocked" + i.
  virtual std::string UnlockedKey(int item) const = 0;
  /// "SelectedPlayer" or "SelectedGun".
  virtual std::string_view SelectedKey() const = 0;
  /// How the error line names the items ("characters", "guns").
  virtual std::string_view ItemWord() const = 0;
  /// Points the class's static instance at this controller.
  virtual void SetInstance() = 0;

  /// Shows the item of the tapped button; an owned item is selected at once.
  void ItemTapped(int index);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowItem(int index);
  void ShowStats(int index);
  void ShowOwnedLook(bool owned);
  bool Owned(int item) const;
  bool DialogOpen() const;
  void CloseDialogs();
  int Price(int item) const;
  engine::GameObject* Container() const;
  engine::GameObject* PriceBox() const;

  engine::ObjectRef<engine::GameObject> container_;  // the parent of the first model, found on activation
  std::optional<int> pending_;                       // the item Buy asked to confirm
};

}  // namespace frontend
