/*
 * Checks the scene data of the front end's controllers at load and reports each problem through
 * the Validator under the field at fault. Small helpers test one rule each (references set, list
 * lengths, button calls), and the Check functions combine them for one controller. Reporting does
 * not stop a check, so later steps repeat their own null and bounds tests. Counts that depend on
 * gameplay are compared with facts read from the chapters' scenes, and these comparisons are
 * skipped for a chapter whose facts are absent. The character and gun panels share one routine,
 * which gets their differing fields through a table of names and references.
 */
#include "frontend/MenuChecks.h"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/GameObject.h"
#include "frontend/ChapterSelectionController.h"
#include "frontend/DailyRewardController.h"
#include "frontend/CharacterGunCounts.h"
#include "frontend/EpisodeSelectionController.h"
#include "frontend/GameplayScenes.h"
#include "frontend/GameplaySceneFacts.h"
#include "frontend/GunSelectionController.h"
#include "frontend/LoadingLevelController.h"
#include "frontend/MainMenuController.h"
#include "frontend/PlayerSelectionController.h"
#include "frontend/SelectedGunShow.h"
#include "frontend/ShareApp.h"
#include "frontend/StartUpController.h"
#include "presentation/AudioSource.h"
#include "scene/CheckHelpers.h"
#include "scene/LoadContext.h"
#include "scene/TypeRegistry.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace frontend {
namespace {

using engine::Validator;

using engine::checks::Entries;
using engine::checks::Item;
using engine::checks::Required;

// Reports each empty reference under its own index, so one pass names all the gaps. An empty list
// passes; where a length matters, the caller checks it separately with Exactly or AtLeast.
template <class T>
void EachSet(Validator& v, const char* field, const std::vector<engine::ObjectRef<T>>& list) {
  for (size_t i = 0; i < list.size(); ++i)
    if (!list[i]) v.Error(Item(field, i), "needs a reference");
}

// Accepts surplus entries, so it suits arrays that are indexed only up to count. The text in why
// ends up in parentheses after the required number.
template <class T>
void AtLeast(Validator& v, const char* field, const std::vector<T>& list, size_t count, const std::string& why) {
  if (list.size() < count) v.Error(field, fmt::format("has {}; needs at least {} ({})", Entries(list.size()), count, why));
}

// For arrays that run in parallel with another one or have a fixed meaning per element, where a
// surplus entry is as much a mismatch as a missing one.
template <class T>
void Exactly(Validator& v, const char* field, const std::vector<T>& list, size_t count, const std::string& why) {
  if (list.size() != count) v.Error(field, fmt::format("has {}; needs {} ({})", Entries(list.size()), count, why));
}

/// The facts of each chapter's gameplay scene; a chapter whose scene cannot be read is reported once
/// under field and left out.
std::vector<std::optional<GameplaySceneFacts>> ChapterFacts(Validator& v, const char* field) {
  // Holds one element per scene, in the order of kGameplayScenes, so callers can use the chapter
  // number as the index for both lists.
  std::vector<std::optional<GameplaySceneFacts>> out;
  engine::World* world = v.context().world;
  for (std::string_view scene : kGameplayScenes) {
    std::string problem;
    // An unreadable scene still adds an element, an empty one. Leaving it out would shift the
    // later chapters onto the wrong index.
    out.push_back(world ? ReadGameplaySceneFacts(*world, scene, &problem) : std::nullopt);
    // Without a world the facts are empty too, but nothing is reported: the comparisons that need
    // them are then simply skipped by the callers.
    if (world && !out.back()) v.Error(field, problem);
  }
  return out;
}

// The code indexes these by chapter 0 and 1 without a check of its own.
template <class T>
void PerChapter(Validator& v, const char* field, const std::vector<T>& list) {
  AtLeast(v, field, list, kGameplayScenes.size(), "one per chapter");
}


// The per-item data of a selection panel under its own field names.
struct PanelData {
  // The struct is filled by position, and these first seven members are all plain strings, so two
  // swapped names would compile and put errors under the wrong field. Keep the order in step with
  // both callers.
  const char* models;
  const char* buttons;
  const char* names;
  const char* prices;
  const char* priceText;
  const char* nameText;
  const char* tap;  // the operation an item button calls with its index
  // From here on the members are references into the controller being checked. A PanelData is
  // therefore only good for the length of the CheckPanel call it is built for.
  const std::vector<engine::ObjectRef<engine::GameObject>>& m;
  const std::vector<engine::ObjectRef<engine::Button>>& b;
  const std::vector<std::string>& n;
  const std::vector<int>& p;
  const engine::ObjectRef<engine::Text>& priceRef;
  const engine::ObjectRef<engine::Text>& nameRef;
};

/// Each button of the array must call the method on the component with its own index in the array.
void EachBoundToItsIndex(Validator& v, const char* field, const std::vector<engine::ObjectRef<engine::Button>>& buttons,
                         const engine::Component& target, std::string_view method, const char* what) {
  for (size_t i = 0; i < buttons.size(); ++i) {
    const engine::Button* button = buttons[i].get();
    // An empty slot is skipped because the callers run EachSet on the same array, which already
    // reports it.
    if (!button) continue;
    bool bound = false;
    for (const auto& call : button->onClick.calls()) {
      // Calls to other components or other methods are allowed on the same button and do not
      // count. The method is matched by name, so renaming it means changing the string the caller
      // passes here as well.
      if (call.target.get() != &target || !call.method || call.method->name != method) continue;
      // Yields null when the call's argument is not an int; the message then says "no index"
      // instead of a number.
      const int* index = std::get_if<int>(&call.arg);
      if (!index || *index != int(i))
        v.Error(Item(field, i), fmt::format("calls {} with {}; {} passes its own index {}", method,
                                            index ? std::to_string(*index) : std::string("no index"), what, i));
      // Set even when the index was wrong, so that call gives one error and not a second one about
      // a missing call. For example, button 2 calling GunsBtn with 1 is reported as passing 1
      // where its own index is 2, and the check after the loop stays quiet.
      bound = true;
    }
    if (!bound) v.Error(Item(field, i), fmt::format("needs a call of this panel's {} with {}", method, i));
  }
}

/// Whether a button under root (itself included) calls the method on the component.
bool CallsUnder(const engine::GameObject* root, const engine::Component& target, std::string_view method) {
  // The callers in CheckPanel test the reference before calling, so a missing object is reported
  // once by Required and not again as lacking a button.
  if (!root) return false;
  for (const engine::Button* b : root->GetComponentsInChildren<engine::Button>(true))
    for (const auto& call : b->onClick.calls())
      if (call.target.get() == &target && call.method && call.method->name == method) return true;
  return false;
}

void CheckStats(Validator& v, const char* field, const std::vector<float>& stats, size_t items) {
  // A wrong length does not end the check: the loop below goes by the real size of stats, so the
  // values present are still tested. The range test is written as a negation so that NaN, which
  // fails both comparisons, is reported too.
  Exactly(v, field, stats, items, "one per item");
  for (size_t i = 0; i < stats.size(); ++i)
    if (!(stats[i] >= 0 && stats[i] <= 100))
      v.Error(Item(field, i), fmt::format("is {}; a stat is 0 to 100", stats[i]));
}

void CheckPanel(const SelectionPanelController& c, const PanelData& d, Validator& v) {
  // The model array sets the item count that the other arrays are measured against. With 6 models
  // and 5 prices the error falls on the prices; if a model was left out instead, the errors fall
  // on the arrays that were right.
  const size_t items = d.m.size();
  if (items == 0) v.Error(d.models, "needs at least one item (item 0 is owned from the start)");
  EachSet(v, d.models, d.m);
  // The panel shows and hides the models through the parent of the first one.
  const engine::Transform* container = !d.m.empty() && d.m[0] ? d.m[0]->transform().parent() : nullptr;
  if (!d.m.empty() && d.m[0] && !container)
    v.Error(Item(d.models, 0), "needs a parent: the container of all the models");
  // Starts at 1 because model 0 defines the container. A model under another parent would not be
  // shown and hidden along with the rest.
  for (size_t i = 1; i < items; ++i)
    if (d.m[i] && d.m[i]->transform().parent() != container)
      v.Error(Item(d.models, i),
              fmt::format("'{}' must be a child of the container of the first model", d.m[i]->name()));

  // Length, references and bindings are checked separately, since a list of the right length can
  // still hold an empty slot or a button that passes another item's index.
  Exactly(v, d.buttons, d.b, items, "one per item");
  EachSet(v, d.buttons, d.b);
  EachBoundToItsIndex(v, d.buttons, d.b, c, d.tap, "an item button");
  Exactly(v, d.names, d.n, items, "one per item");
  Exactly(v, d.prices, d.p, items, "one per item");
  for (size_t i = 0; i < d.p.size(); ++i)
    if (d.p[i] < 0) v.Error(Item(d.prices, i), fmt::format("is {}; a price is not negative", d.p[i]));
  CheckStats(v, "Range", c.Range, items);
  CheckStats(v, "Damage", c.Damage, items);
  CheckStats(v, "FireRate", c.FireRate, items);
  CheckStats(v, "Scope", c.Scope, items);
  Exactly(v, "HighLighters", c.HighLighters, items, "one per item");
  EachSet(v, "HighLighters", c.HighLighters);

  Required(v, "RangeSlider", c.RangeSlider, "the range bar");
  Required(v, "DamageSlider", c.DamageSlider, "the damage bar");
  Required(v, "FireRateSlider", c.FireRateSlider, "the fire rate bar");
  Required(v, "ScopeSlider", c.ScopeSlider, "the scope bar");
  Required(v, "LockImage", c.LockImage, "the lock look");
  Required(v, "SelectBtn", c.SelectBtn, "the control shown for an owned item");
  Required(v, d.nameText, d.nameRef, "the name text");
  Required(v, d.priceText, d.priceRef, "the price text");
  if (d.priceRef && !d.priceRef->transform().parent())
    v.Error(d.priceText, "needs a parent: the price box shown and hidden with it");
  Required(v, "BuyBtn", c.BuyBtn, "the buy control");
  // "Buy", "BuyNow" and "OK" are compared with the method names stored in the buttons' calls. If
  // one of these methods is renamed, the string here has to follow or correct scenes will be
  // refused.
  if (c.BuyBtn && !CallsUnder(c.BuyBtn.get(), c, "Buy"))
    v.Error("BuyBtn", "needs a button that calls this panel's Buy");
  Required(v, "AreYouSurePanel", c.AreYouSurePanel, "the purchase confirmation");
  // The confirmation needs two different calls, BuyNow to go through with the purchase and OK to
  // leave without it, so each is looked for on its own. The not-enough dialog below needs only OK.
  if (c.AreYouSurePanel && !CallsUnder(c.AreYouSurePanel.get(), c, "BuyNow"))
    v.Error("AreYouSurePanel", "needs a button that calls this panel's BuyNow");
  if (c.AreYouSurePanel && !CallsUnder(c.AreYouSurePanel.get(), c, "OK"))
    v.Error("AreYouSurePanel", "needs a button that calls this panel's OK");
  Required(v, "NotEnoughPanel", c.NotEnoughPanel, "the not-enough dialog");
  if (c.NotEnoughPanel && !CallsUnder(c.NotEnoughPanel.get(), c, "OK"))
    v.Error("NotEnoughPanel", "needs a button that calls this panel's OK");
}

/// Each chapter's characters' weapon counts; a chapter whose scene cannot be read is reported under field.
std::vector<std::optional<std::vector<int>>> ChapterGunCounts(Validator& v, const char* field) {
  std::vector<std::optional<std::vector<int>>> out;
  engine::World* world = v.context().world;
  for (std::string_view scene : kGameplayScenes) {
    std::string problem;
    // As in ChapterFacts, an unreadable scene leaves an empty element so that the index stays the
    // chapter number.
    out.push_back(world ? ReadCharacterGunCounts(*world, scene, &problem) : std::nullopt);
    if (world && !out.back()) v.Error(field, problem);
  }
  return out;
}

// "SelectedGun" g arms a character with its weapon g, so every character carries one weapon per gun.
void GunsAgree(Validator& v, const char* field, size_t guns) {
  // The comparison is exact in both directions. With 5 guns, a character with 4 weapons has none
  // for gun 4, and one with 6 has a weapon that no gun index reaches; both are reported, once per
  // character and chapter.
  const auto counts = ChapterGunCounts(v, field);
  for (size_t chapter = 0; chapter < counts.size(); ++chapter) {
    // Already reported by ChapterGunCounts if the scene could not be read, so there is nothing to
    // compare here.
    if (!counts[chapter]) continue;
    for (size_t p = 0; p < counts[chapter]->size(); ++p) {
      const int n = (*counts[chapter])[p];
      // A negative count stands for a character without CharacterWeapons. It can never equal the
      // gun count, so it always lands in the error, where it is worded separately and not cast to
      // size_t.
      if (n != int(guns))
        v.Error(field,
                fmt::format("has {}; character {} of '{}' carries {} (one weapon per gun)", Entries(guns), p,
                            kGameplayScenes[chapter], n < 0 ? std::string("no CharacterWeapons") : Entries(size_t(n))));
    }
  }
}

/// The guns the level's gun warning names (1 to 3) must exist.
constexpr size_t kWarnedGuns = 4;

}  // namespace

void CheckStartUp(const StartUpController& c, Validator& v) {
  Required(v, "PrivacypolicyPanel", c.PrivacypolicyPanel, "the privacy notice");
  Required(v, "LoadingScreen", c.LoadingScreen, "the loading picture");
}

void CheckMainMenu(const MainMenuController& c, Validator& v) {
  Required(v, "MainMenuPanel", c.MainMenuPanel, "the main menu panel");
  Required(v, "PlayerSelectionPanel", c.PlayerSelectionPanel, "the character panel");
  Required(v, "GunsSelectionPanel", c.GunsSelectionPanel, "the gun panel");
  Required(v, "ChapterSelectionPanel", c.ChapterSelectionPanel, "the chapter panel");
  Required(v, "EpisodeSelectionPanel", c.EpisodeSelectionPanel, "the level panel");
  Required(v, "SettingsPanel", c.SettingsPanel, "the settings panel");
  Required(v, "ExitPanel", c.ExitPanel, "the exit confirmation");
  Required(v, "DailyRewardPanel", c.DailyRewardPanel, "the daily reward panel");

  // The index carries the meaning, 0 for off and 1 for on, so the length must be exactly two.
  Exactly(v, "SoundToggle", c.SoundToggle, 2, "the looks for off, then on");
  EachSet(v, "SoundToggle", c.SoundToggle);
  Exactly(v, "MusicToggle", c.MusicToggle, 2, "the looks for off, then on");
  EachSet(v, "MusicToggle", c.MusicToggle);
  // No length is required here: the menu may have any number of cash texts, even none, but an
  // entry that exists must be set.
  EachSet(v, "TotalCashTexts", c.TotalCashTexts);
  if (c.MoreGamesURL.empty()) v.Error("MoreGamesURL", "needs the link the \"more\" command opens");
  if (c.RateUsURL.empty()) v.Error("RateUsURL", "needs the link the \"rate\" command opens");
  if (c.PrivacyPolicyURL.empty()) v.Error("PrivacyPolicyURL", "needs the link the \"policy\" command opens");

  // thisSources is collected from the object at activation: music first, clicks second.
  if (size_t n = v.object().GetComponents<engine::AudioSource>().size(); n < 2)
    v.Error("thisSources", fmt::format("the object has {} AudioSource(s); needs two (music, then clicks)", n));

  EachSet(v, "MainMenuPlayers", c.MainMenuPlayers);
  // The field passed here is only where an unreadable scene is reported. The length is then
  // compared with each readable chapter in turn, so chapters with different character counts
  // cannot both be satisfied.
  const auto facts = ChapterFacts(v, "MainMenuPlayers");
  for (size_t chapter = 0; chapter < facts.size(); ++chapter)
    if (facts[chapter] && int(c.MainMenuPlayers.size()) != facts[chapter]->characters)
      v.Error("MainMenuPlayers", fmt::format("has {}; needs one model per character ({}, the Players of '{}')",
                                             Entries(c.MainMenuPlayers.size()), facts[chapter]->characters,
                                             kGameplayScenes[chapter]));
}

void CheckChapterSelection(const ChapterSelectionController& c, Validator& v) {
  // The five arrays need an entry for each chapter but may be longer. The reference checks below
  // cover the surplus entries as well.
  PerChapter(v, "ChapterTotalEpisodes", c.ChapterTotalEpisodes);
  PerChapter(v, "ChapterImageProgress", c.ChapterImageProgress);
  PerChapter(v, "ChapterTextProgress", c.ChapterTextProgress);
  PerChapter(v, "ChaptersBtn", c.ChaptersBtn);
  PerChapter(v, "Locks", c.Locks);
  EachSet(v, "ChapterImageProgress", c.ChapterImageProgress);
  EachSet(v, "ChapterTextProgress", c.ChapterTextProgress);
  EachSet(v, "ChaptersBtn", c.ChaptersBtn);
  EachSet(v, "Locks", c.Locks);
  for (size_t i = 0; i < c.ChapterTextProgress.size(); ++i)
    if (const engine::Text* t = c.ChapterTextProgress[i].get(); t && !t->transform().parent())
      v.Error(Item("ChapterTextProgress", i), "needs a parent: it holds the progress display that a lock hides");
  // Also covers what the comparison with the scenes below cannot: entries past the last chapter,
  // and chapters whose scene could not be read.
  for (size_t i = 0; i < c.ChapterTotalEpisodes.size(); ++i)
    if (c.ChapterTotalEpisodes[i] < 1) v.Error(Item("ChapterTotalEpisodes", i), "must be at least 1");

  // 100% must mean every level of the chapter is done.
  const auto facts = ChapterFacts(v, "ChapterTotalEpisodes");
  // Bounded by both lists, because a too short ChapterTotalEpisodes has only been reported by
  // PerChapter, and indexing it by chapter alone would run past its end.
  for (size_t chapter = 0; chapter < facts.size() && chapter < c.ChapterTotalEpisodes.size(); ++chapter)
    if (facts[chapter] && c.ChapterTotalEpisodes[chapter] != facts[chapter]->levels)
      v.Error(Item("ChapterTotalEpisodes", chapter),
              fmt::format("is {}; must be the number of levels of '{}' ({})", c.ChapterTotalEpisodes[chapter],
                          kGameplayScenes[chapter], facts[chapter]->levels));
}

void CheckEpisodeSelection(const EpisodeSelectionController& c, Validator& v) {
  PerChapter(v, "Episodes", c.Episodes);
  EachSet(v, "Episodes", c.Episodes);
  // Both chapters' scenes are read here, so an unreadable second scene is also reported under
  // Episode01Btns.
  const auto facts = ChapterFacts(v, "Episode01Btns");
  // Pairs the field names with the arrays of one chapter so that both go through the same checks.
  // The members are references into the controller, valid while it is being checked.
  struct ChapterArrays {
    const char* buttons;
    const char* locks;
    const char* stars;
    const std::vector<engine::ObjectRef<engine::Button>>& b;
    const std::vector<engine::ObjectRef<engine::GameObject>>& l;
    const std::vector<engine::ObjectRef<engine::GameObject>>& s;
  };
  const ChapterArrays chapters[] = {
      {"Episode01Btns", "Episode01Locks", "Chapter01Stars", c.Episode01Btns, c.Episode01Locks, c.Chapter01Stars},
      {"Episode02Btns", "Episode02Locks", "Chapter02Stars", c.Episode02Btns, c.Episode02Locks, c.Chapter02Stars}};
  // The index is used for this table, for facts and for kGameplayScenes alike, so the three must
  // keep the same chapter order.
  for (size_t chapter = 0; chapter < 2; ++chapter) {
    const ChapterArrays& a = chapters[chapter];
    // A button past the chapter's levels would start a level the gameplay scene does not have.
    if (facts[chapter] && int(a.b.size()) != facts[chapter]->levels)
      v.Error(a.buttons, fmt::format("has {}; needs one button per level of '{}' ({})", Entries(a.b.size()),
                                     kGameplayScenes[chapter], facts[chapter]->levels));
    EachSet(v, a.buttons, a.b);
    // A level button starts the level of its place in the array, whichever chapter shows.
    EachBoundToItsIndex(v, a.buttons, a.b, c, "EpisodeSelect", "a level button");
    // Locks and stars are measured against the buttons, not against the scene's level count, so
    // this still works when the scene could not be read. With 10 buttons, 9 locks are an error and
    // 12 are accepted.
    AtLeast(v, a.locks, a.l, a.b.size(), fmt::format("one per button of {}", a.buttons));
    EachSet(v, a.locks, a.l);
    AtLeast(v, a.stars, a.s, a.b.size(), fmt::format("one per button of {}", a.buttons));
    // The tests form a chain, so each row gives at most one error, and the null test comes first
    // because the others dereference the row. Rows beyond the last button are checked too.
    for (size_t i = 0; i < a.s.size(); ++i) {
      const engine::GameObject* row = a.s[i].get();
      if (!row) {
        v.Error(Item(a.stars, i), "needs the star row");
      } else if (row->transform().childCount() != 3) {
        v.Error(Item(a.stars, i), fmt::format("'{}' has {} children; a star row has three star icons", row->name(),
                                              row->transform().childCount()));
      } else if (!row->transform().parent()) {
        v.Error(Item(a.stars, i), fmt::format("'{}' needs a parent: it holds the star display a lock hides", row->name()));
      }
    }
  }
}

void CheckLoadingLevel(const LoadingLevelController& c, Validator& v) {
  Required(v, "LoadingImage", c.LoadingImage, "the loading picture");
  // The load is started with its activation held, and TapToContinue is what releases it. Without
  // this control a finished load would have nothing on screen to let the player go on.
  Required(v, "TabToContinueBtn", c.TabToContinueBtn, "the tap-to-continue control");
  // Its first frame makes it the loading screen that level selection uses.
  for (const engine::Transform* t = &v.object().transform(); t; t = t->parent())
    if (!t->gameObject().activeSelf()) {
      // The field name is empty because the fault lies in the object's hierarchy and not in a
      // field. The walk goes from the object up to the root and stops at the first inactive one,
      // so only the nearest is named even if several are.
      v.Error("", fmt::format("the loading screen must be active when the scene loads ('{}' is not)", t->gameObject().name()));
      break;
    }
}

void CheckDailyReward(const DailyRewardController& c, Validator& v) {
  // The buttons are tied to the cycle length kDays, and Claim and Claimed below to the number of
  // buttons. A wrong button count thus does not by itself bring further errors for the other two
  // arrays.
  Exactly(v, "DailyRewardBtns", c.DailyRewardBtns, DailyRewardController::kDays, "one per day of the cycle");
  EachSet(v, "DailyRewardBtns", c.DailyRewardBtns);
  AtLeast(v, "Claim", c.Claim, c.DailyRewardBtns.size(), "one per day button");
  EachSet(v, "Claim", c.Claim);
  AtLeast(v, "Claimed", c.Claimed, c.DailyRewardBtns.size(), "one per day button");
  EachSet(v, "Claimed", c.Claimed);
  Required(v, "CongratulationsPanel", c.CongratulationsPanel, "the congratulations panel");
  // The panel is left only through this confirm control.
  if (!c.CongratulationsPanel) return;
  // One matching call on any button under the panel is enough. Requiring the target to be this
  // very component rules out a button wired to the OK of another panel.
  bool confirms = false;
  for (const engine::Button* b : c.CongratulationsPanel->GetComponentsInChildren<engine::Button>(true))
    for (const auto& call : b->onClick.calls())
      if (call.target.get() == static_cast<const engine::Component*>(&c) && call.method && call.method->name == "OK") confirms = true;
  if (!confirms)
    v.Error("CongratulationsPanel", "needs a button that calls this panel's OK (its only way out)");
}

void CheckPlayerSelection(const PlayerSelectionController& c, Validator& v) {
  // The names and references must follow the member order of PanelData: seven strings first, then
  // the six references in the order models, buttons, names, prices, price text, name text.
  CheckPanel(c,
             {"Players", "PlayersBtns", "PlayersName", "PlayersPrice", "PlayerPriceText", "PlayerNameText",
              "PlayersBtn", c.Players, c.PlayersBtns, c.PlayersName, c.PlayersPrice, c.PlayerPriceText,
              c.PlayerNameText},
             v);
  // The main menu's check holds MainMenuPlayers to the same characters, so the three agree.
  const auto facts = ChapterFacts(v, "Players");
  // CheckPanel only makes the panel's arrays agree with each other. This ties their common length
  // to the scenes, so a panel with 4 complete characters still fails if a chapter has 5.
  for (size_t chapter = 0; chapter < facts.size(); ++chapter)
    if (facts[chapter] && int(c.Players.size()) != facts[chapter]->characters)
      v.Error("Players", fmt::format("has {}; needs one per character ({}, the Players of '{}')",
                                     Entries(c.Players.size()), facts[chapter]->characters, kGameplayScenes[chapter]));
}

void CheckGunSelection(const GunSelectionController& c, Validator& v) {
  CheckPanel(c,
             {"Guns", "GunsBtns", "GunsName", "GunsPrice", "GunPriceText", "GunNameText", "GunsBtn", c.Guns, c.GunsBtns,
              c.GunsName, c.GunsPrice, c.GunPriceText, c.GunNameText},
             v);
  // Naming guns 1 to 3 takes indices up to 3, hence four entries counting gun 0. This lower bound
  // holds even when no scene could be read and GunsAgree has nothing to compare.
  AtLeast(v, "Guns", c.Guns, kWarnedGuns, "the level's gun warning names guns 1 to 3");
  GunsAgree(v, "Guns", c.Guns.size());
}

void CheckSelectedGunShow(const SelectedGunShow& c, Validator& v) {
  if (c.Guns.empty()) v.Error("Guns", "needs one model per gun");
  EachSet(v, "Guns", c.Guns);
  // The gun panel is held to the same weapon counts, so once both checks pass against a readable
  // scene, the two Guns arrays have equal length and one gun index fits both.
  GunsAgree(v, "Guns", c.Guns.size());
}

void CheckShareApp(const ShareApp& c, Validator& v) {
  // Only emptiness is tested; the wording of both texts is left to the scene data.
  if (c.subject.empty()) v.Error("subject", "needs the subject line the share sends");
  if (c.body.empty()) v.Error("body", "needs the text the share sends");
}

}  // namespace frontend
