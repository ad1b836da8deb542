// The character and gun panels, played through the fixture main menu: the starting ownership written on
// every opening, the look of the item shown last, taps on owned and locked items, purchases with exactly
// enough and one unit short (written in the order ownership, cash, selection), the guards of the
// confirmation dialog, the few steps in which the two panels differ, and stored indices that fit nothing.
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "MenuScene.h"
#include "frontend/SelectionPanelController.h"
#include "level/SavedKeys.h"
#include "ui/Image.h"

namespace frontendtest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// An in-memory store that notes every key written, in order.
class RecordingState : public engine::MemorySavedState {
 public:
  // Tests clear this just before the step they watch, then compare the whole list, so an extra
  // write fails as surely as a missing or misplaced one.
  std::vector<std::string> written;

 protected:
  // Notes the key and hands the write on to the base class, so the recording adds to the store's
  // own handling and does not replace it.
  void Written(const std::string& key, const Value& value) override {
    written.push_back(key);
    MemorySavedState::Written(key, value);
  }
};

// One row of expectations per panel. The tests are written once against these fields, so a
// difference between the panels belongs here and not in a branch on the panel's name.
struct Panel {
  const char* name;
  const char* path;       // the panel under the canvas
  const char* command;    // the main menu's command that opens it
  const char* container;  // the parent of its models
  std::vector<std::string> models;
  // The item's index is appended to form the key: item 1 of the character panel is stored under
  // "PlayerUnlocked1".
  const char* unlocked;  // the ownership key's word
  const char* selected;  // the selection key
  std::vector<std::string> names;
  std::vector<int> prices;
  // Values run from 0 to 100 and StatsOf turns them into bar fills. The order must match the order
  // in which Bars reads the widgets.
  std::vector<std::vector<float>> stats;  // per item: range, damage, fire rate, scope
  // The steps in which the twins differ.
  bool clicksOnItemTap;
  bool clicksOnOK;
  // On opening, the gun panel shows the select control and leaves the name text alone; the
  // character panel does the reverse.
  bool showsSelectOnOpening;
  bool namesOnOpening;
  bool hidesContainerWithoutFirstModel;
};

// Lets a failing test print the panel's name in place of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const Panel& p) { return os << p.name; }

// The values are positional, so a field added to Panel must be added at the same place in both
// rows. The five flags at the end are the exact opposite of the gun panel's.
const Panel kCharacterPanel{"Characters",
                            kPlayer,
                            "player",
                            "SelectionPlayers",
                            {"Soldier0", "Soldier1"},
                            "PlayerUnlocked",
                            "SelectedPlayer",
                            {"Ranger", "Desert Fox"},
                            {0, 3000},
                            {{60, 50, 55, 40}, {70, 65, 60, 55}},
                            false,
                            false,
                            false,
                            true,
                            false};
// Item 0 costs nothing because it is the starting item; item 1, at 1500, is the one the purchase
// tests buy.
const Panel kGunPanel{"Guns",
                      kGuns,
                      "guns",
                      "SelectionGuns",
                      {"Rifle", "Carbine", "Shotgun", "Sniper"},
                      "GunUnlocked",
                      "SelectedGun",
                      {"Rifle", "Carbine", "Shotgun", "Sniper"},
                      {0, 1500, 4500, 8000},
                      {{60, 17, 80, 20}, {60, 22, 90, 30}, {25, 50, 20, 10}, {100, 100, 12, 100}},
                      true,
                      true,
                      true,
                      false,
                      true};

class SelectionPanelTest : public MenuScene, public ::testing::WithParamInterface<Panel> {
 protected:
  // The store is a member with its own initialiser, so it exists before this body runs, although
  // it is declared at the end of the class.
  SelectionPanelTest() { w.SetSavedState(store); }

  const Panel& P() const { return GetParam(); }
  std::string In(const std::string& child) const { return std::string(P().path) + "/" + child; }
  std::string Model(size_t i) const { return std::string(P().container) + "/" + P().models[i]; }
  std::string Unlocked(int i) const { return P().unlocked + std::to_string(i); }
  std::string ItemButton(int i) const { return In("Items/Item" + std::to_string(i)); }

  // Looked up by path at each call, so a test that opens the menu again does not keep a reference
  // to the earlier scene's panel.
  frontend::SelectionPanelController& Controller() { return Get<frontend::SelectionPanelController>(P().path); }
  // Goes through the main menu's command and not a click, so it needs a running main menu but no
  // particular button on screen.
  void Open() { menu().MainMenuBtnAction(P().command); }
  /// Taps item i's button as a player would.
  void Tap(int i) { EXPECT_TRUE(Click(ItemButton(i))) << "item " << i << " took no tap"; }

  /// Which models are shown, as flags ("0100": the second only).
  std::string ShownModels() {
    std::string out;
    for (size_t i = 0; i < P().models.size(); ++i) out += Shown(Model(i)) ? '1' : '0';
    return out;
  }
  std::string ShownHighlights() {
    std::string out;
    for (size_t i = 0; i < P().models.size(); ++i) out += Shown(ItemButton(int(i)) + "/Highlight") ? '1' : '0';
    return out;
  }
  // The expected counterpart of ShownModels and ShownHighlights: with four guns, Flags(1) is
  // "0100". Comparing whole strings also proves that no second item is shown.
  std::string Flags(size_t shown) const {
    std::string out(P().models.size(), '0');
    out[shown] = '1';
    return out;
  }
  /// The per-item look: lock, buy control, price box, select control.
  struct Look {
    // Compared as a whole, so a test cannot check the lock and overlook a price box left open
    // beside it.
    bool lock, buy, price, select;
    bool operator==(const Look&) const = default;
  };
  Look CurrentLook() { return {Shown(In("Lock")), Shown(In("Buy")), Shown(In("PriceBox")), Shown(In("Select"))}; }
  static constexpr Look kOwned{false, false, false, true};
  static constexpr Look kLocked{true, true, true, false};

  std::vector<float> Bars() {
    std::vector<float> out;
    for (const char* bar : {"Range", "Damage", "FireRate", "Scope"})
      out.push_back(Get<engine::Image>(In(std::string("Stats/") + bar + "/Fill")).fillAmount());
    return out;
  }
  // A stat of 60 becomes a fill of 0.6. The vectors are compared exactly, so the division has to
  // be done in float, as here.
  std::vector<float> StatsOf(size_t i) const {
    std::vector<float> out;
    for (float s : P().stats[i]) out.push_back(s / 100.0f);
    return out;
  }
  // The balance appears on three screens, and a purchase must refresh all of them, not only the
  // panel it was made on.
  std::vector<std::string> CashTexts() {
    return {TextAt("Canvas/MainMenuPanel/Cash"), TextAt("Canvas/PlayerSelectionPanel/Cash"),
            TextAt("Canvas/GunsSelectionPanel/Cash")};
  }

  std::shared_ptr<RecordingState> store = std::make_shared<RecordingState>();
};

TEST_P(SelectionPanelTest, AFreshGameOwnsAndSelectsItemZero) {
  OpenMenu();
  // The main menu alone has not written the ownership, so the value found after Open comes from
  // opening the panel.
  EXPECT_FALSE(saved().HasKey(Unlocked(0)));
  Open();
  EXPECT_EQ(saved().GetInt(Unlocked(0), 0), 1);
  // Item zero is shown because no selection is stored; opening the panel does not store one.
  EXPECT_FALSE(saved().HasKey(P().selected));
  EXPECT_TRUE(Shown(P().container));
  EXPECT_EQ(ShownModels(), Flags(0));
  EXPECT_EQ(ShownHighlights(), Flags(0));
  EXPECT_EQ(Bars(), StatsOf(0));
}

TEST_P(SelectionPanelTest, TheStartingOwnershipIsWrittenOnEveryOpening) {
  OpenMenu();
  for (int visit = 0; visit < 3; ++visit) {
    // Takes the ownership away before each visit, so the value 1 found afterwards was written by
    // that visit and not left from an earlier one.
    saved().SetInt(Unlocked(0), 0);
    // The reset above goes through the same store and is noted too, so the list is cleared after
    // it and not before.
    store->written.clear();
    Open();
    EXPECT_THAT(store->written, ElementsAre(Unlocked(0))) << "visit " << visit;
    EXPECT_EQ(saved().GetInt(Unlocked(0), 0), 1);
    menu().BackBtnAction();
    // The models' container is not a child of the panel, so closing the panel would not hide it by
    // itself.
    EXPECT_FALSE(Shown(P().container));
  }
}

TEST_P(SelectionPanelTest, OpensOnTheSelectedItemWithNeitherLockNorPrice) {
  saved().SetInt(Unlocked(1), 1);
  saved().SetInt(P().selected, 1);
  OpenMenu();
  // Each widget is first put into the state opposite to the one expected or left with a marker
  // text. What holds after Open was therefore set by opening, or, for the select control and the
  // name, demonstrably left alone by the panel that does not touch it.
  Get<engine::Text>(In("Name")).text = "before";
  At(In("Select")).SetActive(false);
  At(In("Lock")).SetActive(true);
  At(In("Buy")).SetActive(true);
  At(In("PriceBox")).SetActive(true);
  Open();
  EXPECT_EQ(ShownModels(), Flags(1));
  EXPECT_EQ(ShownHighlights(), Flags(1));
  EXPECT_EQ(Bars(), StatsOf(1));
  EXPECT_FALSE(Shown(In("Lock")));
  EXPECT_FALSE(Shown(In("Buy")));
  EXPECT_FALSE(Shown(In("PriceBox")));
  EXPECT_TRUE(Get<engine::Button>(ItemButton(1)).isSelected());
  EXPECT_EQ(Shown(In("Select")), P().showsSelectOnOpening);
  EXPECT_EQ(TextAt(In("Name")), P().namesOnOpening ? P().names[1] : "before");
  EXPECT_EQ(Controller().pointer, 0) << "opening does not move the pointer";
}

TEST_P(SelectionPanelTest, TappingAnOwnedItemSelectsItAtOnce) {
  saved().SetInt(Unlocked(1), 1);
  OpenMenu();
  Open();
  // Taken after the panel is open, so only the sound of the tap itself is counted.
  const int clicks = Clicks();
  Tap(1);
  EXPECT_EQ(Clicks(), clicks + (P().clicksOnItemTap ? 1 : 0));
  EXPECT_EQ(saved().GetInt(P().selected, -1), 1);
  EXPECT_EQ(Controller().pointer, 1);
  EXPECT_EQ(ShownModels(), Flags(1));
  EXPECT_EQ(ShownHighlights(), Flags(1));
  EXPECT_EQ(TextAt(In("Name")), P().names[1]);
  EXPECT_EQ(Bars(), StatsOf(1));
  EXPECT_EQ(CurrentLook(), kOwned);
}

TEST_P(SelectionPanelTest, TappingALockedItemShowsItsPriceAndKeepsTheSelection) {
  // Stored explicitly, so the checks below can tell a kept selection from a key that was never
  // written; they read with -1 as the default.
  saved().SetInt(P().selected, 0);
  OpenMenu();
  Open();
  // The last item is a locked one on both panels: character 1 at 3000, or gun 3 at 8000.
  const size_t last = P().models.size() - 1;
  Tap(int(last));
  EXPECT_EQ(CurrentLook(), kLocked);
  EXPECT_EQ(TextAt(In("PriceBox/Price")), std::to_string(P().prices[last]));
  EXPECT_EQ(TextAt(In("Name")), P().names[last]);
  EXPECT_EQ(ShownModels(), Flags(last));
  EXPECT_EQ(saved().GetInt(P().selected, -1), 0);
  // Looking at a locked item must not create its ownership key.
  EXPECT_FALSE(saved().HasKey(Unlocked(int(last))));

  // Back without choosing keeps the earlier selection, and the main menu shows its character.
  ASSERT_TRUE(Click(In("Back")));
  EXPECT_EQ(saved().GetInt(P().selected, -1), 0);
  EXPECT_TRUE(Shown(kMain));
  // The locked item was only previewed, so the main menu still shows model 0.
  EXPECT_EQ(Models(), "10");
  EXPECT_FALSE(Shown(P().container));
}

struct Purchase {
  const char* name;
  int cashBelowPrice;  // 0: exactly the price
};

class PurchaseTest : public SelectionPanelTest {
 protected:
  // Stops with a dialog open and nothing bought yet. Item 1 must still be locked in the current
  // store, since an owned item shows no buy control and the last click would fail. The cash is set
  // before the menu opens, so the screens start from it.
  void BuyItemOne(int cash) {
    saved().SetInt("TotalCash", cash);
    OpenMenu();
    Open();
    Tap(1);
    // Drops the writes made while setting up, so the list covers only what happens from the buy
    // tap on.
    store->written.clear();
    ASSERT_TRUE(Click(In("Buy")));
  }
};

TEST_P(PurchaseTest, ExactlyThePriceBuysAndOneLessWritesNothing) {
  for (const Purchase c : {Purchase{"Exactly", 0}, Purchase{"OneShort", 1}}) {
    SCOPED_TRACE(c.name);
    // A new store for each round, because the first round leaves item 1 owned and it could not be
    // bought again.
    store = std::make_shared<RecordingState>();
    w.SetSavedState(store);
    const int price = P().prices[1];
    // For the character panel this is 3000 in the first round and 2999 in the second; for guns it
    // is 1500 and 1499.
    BuyItemOne(price - c.cashBelowPrice);
    // The models step aside while either dialog is open and must be back at the end of the round.
    EXPECT_FALSE(Shown(P().container));
    if (c.cashBelowPrice > 0) {
      EXPECT_TRUE(Shown(In("NotEnough")));
      EXPECT_FALSE(Shown(In("AreYouSure")));
      EXPECT_THAT(store->written, IsEmpty());
      ASSERT_TRUE(Click(In("NotEnough/OK")));
      EXPECT_THAT(store->written, IsEmpty());
      EXPECT_EQ(saved().GetInt("TotalCash"), price - 1);
      EXPECT_EQ(CurrentLook(), kLocked);
    } else {
      EXPECT_TRUE(Shown(In("AreYouSure")));
      EXPECT_FALSE(Shown(In("NotEnough")));
      // Asking for confirmation commits nothing; the writes come only with the Yes below.
      EXPECT_THAT(store->written, IsEmpty());
      ASSERT_TRUE(Click(In("AreYouSure/Yes")));
      // The order matters if the writes are cut short: ownership is stored before the cash is
      // taken. The match also rules out any further key.
      EXPECT_THAT(store->written, ElementsAre(Unlocked(1), "TotalCash", P().selected));
      EXPECT_EQ(saved().GetInt(Unlocked(1)), 1);
      // The default of -1 keeps a missing key from passing for a balance of 0.
      EXPECT_EQ(saved().GetInt("TotalCash", -1), 0);
      EXPECT_EQ(saved().GetInt(P().selected, -1), 1);
      EXPECT_EQ(CashTexts(), (std::vector<std::string>{"0", "0", "0"}));
      EXPECT_EQ(CurrentLook(), kOwned);
      EXPECT_EQ(ShownModels(), Flags(1));
    }
    EXPECT_TRUE(Shown(P().container));
    EXPECT_FALSE(Shown(In("AreYouSure")));
    EXPECT_FALSE(Shown(In("NotEnough")));
  }
}

TEST_P(PurchaseTest, TheBoughtItemIsShownOwnedWhenThePanelOpensAgain) {
  // Ten more than the price, so the remainder of 10 shows that the price was subtracted and the
  // balance not simply set to zero.
  BuyItemOne(P().prices[1] + 10);
  ASSERT_TRUE(Click(In("AreYouSure/Yes")));
  EXPECT_EQ(saved().GetInt("TotalCash"), 10);
  menu().BackBtnAction();
  Open();
  EXPECT_EQ(ShownModels(), Flags(1));
  EXPECT_FALSE(Shown(In("Lock")));
  EXPECT_FALSE(Shown(In("PriceBox")));
  // Owned now: a tap selects it, nothing is bought again.
  store->written.clear();
  Tap(1);
  EXPECT_THAT(store->written, ElementsAre(P().selected));
  EXPECT_EQ(saved().GetInt("TotalCash"), 10);
}

TEST_P(PurchaseTest, DismissingEitherDialogShowsTheModelsAndLeavesTheItemLocked) {
  // The exact price opens the confirmation and one less opens the refusal, so both dialogs are
  // dismissed through the same OK call. Nothing is bought in the first round, which is why the
  // second can use the same store.
  for (int cash : {P().prices[1], P().prices[1] - 1}) {
    SCOPED_TRACE(cash);
    BuyItemOne(cash);
    const int clicks = Clicks();
    Controller().OK();
    EXPECT_EQ(Clicks(), clicks + (P().clicksOnOK ? 1 : 0));
    EXPECT_TRUE(Shown(P().container));
    EXPECT_EQ(ShownModels(), Flags(1));
    EXPECT_FALSE(Shown(In("AreYouSure")));
    EXPECT_FALSE(Shown(In("NotEnough")));
    EXPECT_EQ(CurrentLook(), kLocked);
    EXPECT_THAT(store->written, IsEmpty());
  }
}

TEST_P(PurchaseTest, ItemTapsWhileADialogIsOpenDoNothing) {
  BuyItemOne(P().prices[1]);
  const int clicks = Clicks();
  // The dialog covers the item buttons: a tap there reaches none, and a confirm buys what it asked for.
  EXPECT_FALSE(Click(ItemButton(0)));
  // The pointer still names item 1, the item the dialog was opened for, so the confirmation below
  // cannot buy another one.
  EXPECT_EQ(Controller().pointer, 1);
  EXPECT_EQ(Clicks(), clicks);
  EXPECT_THAT(store->written, IsEmpty());
  EXPECT_TRUE(Shown(In("AreYouSure")));
  ASSERT_TRUE(Click(In("AreYouSure/Yes")));
  EXPECT_EQ(saved().GetInt(Unlocked(1)), 1);
  EXPECT_EQ(saved().GetInt(P().selected, -1), 1);
  EXPECT_EQ(saved().GetInt("TotalCash", -1), 0);
}

TEST_P(PurchaseTest, AConfirmThatNoLongerFitsWritesNothing) {
  // Each case opens a valid confirmation, changes something in between and then confirms. The
  // purchase must be judged again at that moment and not on what held when Buy was tapped.
  struct StaleConfirm {
    const char* name;
    std::function<void()> between;  // what happens after Buy opened the confirmation
  };
  // In ConfirmedTwice the first BuyNow succeeds and leaves 0 cash and the item owned, so it is the
  // second one that must do nothing. CashSpentMeanwhile leaves 5, which is below either price. The
  // lambdas hold only this, so they use the store and menu of the round in which they run.
  const StaleConfirm cases[] = {
      {"ConfirmedTwice", [this] { Controller().BuyNow(); }},
      {"CashSpentMeanwhile", [this] { saved().SetInt("TotalCash", 5); }},
      {"OwnedMeanwhile", [this] { saved().SetInt(Unlocked(1), 1); }},
      {"PanelLeftMeanwhile",
       [this] {
         menu().BackBtnAction();
         // The object's own flag is read because Shown would be false for any child of a closed
         // panel, whether or not the dialog had been closed.
         EXPECT_FALSE(At(In("AreYouSure")).activeSelf()) << "leaving the panel closes the confirmation";
         EXPECT_FALSE(At(In("NotEnough")).activeSelf());
         // The panel is open again, so the confirm that follows is refused because the request was
         // dropped, not because the panel is closed.
         Open();
       }},
      {"NeverAsked", [this] { Controller().OK(); }},
  };
  for (const StaleConfirm& c : cases) {
    SCOPED_TRACE(c.name);
    store = std::make_shared<RecordingState>();
    w.SetSavedState(store);
    BuyItemOne(P().prices[1]);
    c.between();
    // Read after the change in between, since that may itself alter cash and ownership: the
    // confirm has to leave this state as it is, not the one before it.
    const int cash = saved().GetInt("TotalCash");
    const bool owned = saved().GetInt(Unlocked(1)) == 1;
    store->written.clear();
    Controller().BuyNow();
    EXPECT_THAT(store->written, IsEmpty());
    EXPECT_EQ(saved().GetInt("TotalCash"), cash);
    EXPECT_GE(saved().GetInt("TotalCash"), 0);
    EXPECT_EQ(saved().GetInt(Unlocked(1)) == 1, owned);
    EXPECT_FALSE(Shown(In("AreYouSure")));
    EXPECT_TRUE(Shown(P().container));
    // A refused confirm also ends the request, so a later one cannot pick it up.
    EXPECT_FALSE(Controller().pendingPurchase());
  }
}

TEST_P(SelectionPanelTest, LeavingThePanelClosesBothDialogs) {
  // With no cash, item 1 of either panel leads to the refusal dialog.
  saved().SetInt("TotalCash", 0);
  OpenMenu();
  Open();
  Tap(1);
  ASSERT_TRUE(Click(In("Buy")));
  ASSERT_TRUE(Shown(In("NotEnough")));
  menu().BackBtnAction();
  EXPECT_FALSE(At(In("NotEnough")).activeSelf());
  EXPECT_FALSE(At(In("AreYouSure")).activeSelf());
  EXPECT_FALSE(Shown(P().container));
  Open();
  EXPECT_TRUE(Shown(P().container));
  // The dialog covered the item buttons, so a tap that gets through shows that nothing of it was
  // left behind.
  Tap(0);
  EXPECT_EQ(Controller().pointer, 0) << "taps work again after the dialogs were closed by leaving";
}

TEST_P(SelectionPanelTest, LeavingWithoutTheFirstModel) {
  OpenMenu();
  Open();
  // Removes the model the panel would find first, to reach the step in which the two panels differ
  // on leaving.
  w.Destroy(&At(Model(0)));
  Frames(1);
  menu().BackBtnAction();
  // The gun panel hides its container even without the first model, while the character panel
  // leaves it active.
  EXPECT_EQ(At(P().container).activeSelf(), !P().hidesContainerWithoutFirstModel);
}

TEST_P(SelectionPanelTest, AStoredIndexThatFitsNothingShowsItemZeroAndIsKeptUntilChosen) {
  // The first index past the end (2 for characters, 4 for guns), one below the start, and one far
  // outside.
  for (int stored : {int(P().models.size()), -1, 99}) {
    SCOPED_TRACE(stored);
    store = std::make_shared<RecordingState>();
    w.SetSavedState(store);
    // Cleared before the menu opens, so the count below covers this round alone, including the
    // main menu's own reading of the key.
    log.Clear();
    saved().SetInt(P().selected, stored);
    OpenMenu();
    Open();
    EXPECT_EQ(ShownModels(), Flags(0));
    EXPECT_EQ(ShownHighlights(), Flags(0));
    EXPECT_TRUE(Get<engine::Button>(ItemButton(0)).isSelected());
    // The second opening reads the same bad index again and must not add a second error.
    menu().BackBtnAction();
    Open();
    // The quotes are part of the search, so a longer key that merely contains this one is not
    // counted.
    const std::string key = std::string("\"") + P().selected + "\"";
    int errors = 0;
    for (const std::string& line : log.lines(engine::LogLevel::Error))
      if (line.find(key) != std::string::npos) ++errors;
    // One error per visit, however many parts of the menu read the key (the main menu, the selected
    // gun's display, the panel).
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(saved().GetInt(P().selected), stored);
    // Choosing an item is what finally replaces the bad index; until then the stored value stays
    // as it was.
    Tap(0);
    EXPECT_EQ(saved().GetInt(P().selected, -1), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Panels, SelectionPanelTest, ::testing::Values(kCharacterPanel, kGunPanel),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });
// PurchaseTest inherits the parameter type but not the instantiation, so its tests need this
// second one to run for both panels.
INSTANTIATE_TEST_SUITE_P(Panels, PurchaseTest, ::testing::Values(kCharacterPanel, kGunPanel),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace frontendtest
