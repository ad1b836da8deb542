/*
 * Checks a level manager's scene data and reports each mismatch to a Validator under the name of
 * the field at fault, without changing the scene. CheckGameManager is the entry point: it takes
 * the number of levels from the children of Levels and hands the lists, routes, characters and end
 * panels to helpers. The helpers report and carry on, so one pass can gather several errors, and
 * later checks must tolerate nulls that earlier ones reported. Two checks compare separate pieces
 * of data: enemy counts against the groups that checkpoints wake, and button command strings
 * against those the manager's actions handle.
 */
#include "level/GameManagerChecks.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "core/GameObject.h"
#include "level/CheckpointActionsController.h"
#include "level/GameManager.h"
#include "presentation/Animator.h"
#include "presentation/AudioSource.h"
#include "scene/CheckHelpers.h"
#include "scene/LoadContext.h"
#include "scene/TypeRegistry.h"
#include "shooter/AmmoDisplay.h"
#include "shooter/CharacterHealth.h"
#include "shooter/CharacterMotor.h"
#include "shooter/CharacterWeapons.h"
#include "shooter/HealthBar.h"
#include "shooter/ThirdPersonCamera.h"
#include "shooter/ThirdPersonInput.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Text.h"
#include "ui/Toggle.h"

namespace level {
namespace {

using engine::Validator;

using engine::checks::Entries;
using engine::checks::Item;
using engine::checks::Required;

// One entry per level; each entry set (for references).
template <class T>
void PerLevel(Validator& v, const char* field, const std::vector<T>& list, int levels) {
  // Only the length is compared, with the size cast to int to match the child count. Null entries
  // of LevelWayoints are reported by CheckRoutes.
  if (int(list.size()) != levels)
    v.Error(field, fmt::format("has {}; needs one per level ({}, the children of Levels)", Entries(list.size()), levels));
}

// Checks a list whose length is fixed by the design rather than by the number of levels. Length
// and entries are judged separately: a list of 4 where 3 are needed, with one entry null, gives
// two errors.
template <class T>
void Exactly(Validator& v, const char* field, const std::vector<engine::ObjectRef<T>>& list, size_t count,
             const char* what) {
  if (list.size() != count) v.Error(field, fmt::format("has {}; needs {} ({})", Entries(list.size()), count, what));
  for (size_t i = 0; i < list.size(); ++i)
    if (!list[i]) v.Error(Item(field, i), "needs a reference");
}

// Walks the list's own length, not the level count, so surplus routes are examined too. The order
// of a route is the order of its children in the hierarchy.
void CheckRoutes(const GameManager& m, Validator& v) {
  for (size_t i = 0; i < m.LevelWayoints.size(); ++i) {
    const engine::GameObject* list = m.LevelWayoints[i].get();
    const std::string field = Item("LevelWayoints", i);
    if (!list) {
      v.Error(field, "needs the object whose children are the level's checkpoints");
      continue;
    }
    const auto& checkpoints = list->transform().children();
    // Must come before the front() calls below, which are undefined on an empty list.
    if (checkpoints.empty()) {
      v.Error(field, fmt::format("'{}' has no children; a level needs at least one checkpoint", list->name()));
      continue;
    }
    // The manager only ever switches later checkpoints on: the first must start on, the others off.
    if (!checkpoints.front()->gameObject().activeSelf())
      v.Error(field, fmt::format("first checkpoint '{}' must be active", checkpoints.front()->gameObject().name()));
    // Starts at 1 because the first checkpoint has the opposite rule. The number in the message is
    // the zero-based child index, so "checkpoint 1" is the second child.
    for (size_t c = 1; c < checkpoints.size(); ++c)
      if (checkpoints[c]->gameObject().activeSelf())
        v.Error(field, fmt::format("checkpoint {} '{}' must be inactive (it is switched on when the route reaches it)",
                                   c, checkpoints[c]->gameObject().name()));
  }
}

// Every entry of Players is checked, not just the one a level would start with, so each character
// has to be complete.
void CheckPlayers(const GameManager& m, Validator& v) {
  if (m.Players.empty()) v.Error("Players", "needs at least one character");
  for (size_t i = 0; i < m.Players.size(); ++i) {
    const engine::GameObject* p = m.Players[i].get();
    const std::string field = Item("Players", i);
    if (!p) {
      v.Error(field, "needs a character");
      continue;
    }
    // The chain stops at the first absent component, so a character lacking both CharacterHealth
    // and CharacterWeapons is reported for CharacterHealth only; the other shows up on the next
    // run.
    const char* missing = !p->GetComponent<shooter::CharacterMotor>()       ? "CharacterMotor"
                          : !p->GetComponent<shooter::CharacterHealth>()    ? "CharacterHealth"
                          : !p->GetComponent<shooter::ThirdPersonInput>()   ? "ThirdPersonInput"
                          : !p->GetComponent<shooter::CharacterWeapons>()   ? "CharacterWeapons"
                                                                            : nullptr;
    if (missing) v.Error(field, fmt::format("'{}' is not a complete kit character: it has no {}", p->name(), missing));
  }
  Required(v, "PlayerCamera", m.PlayerCamera, "the kit's third-person camera");
  Required(v, "PlayerHealthBar", m.PlayerHealthBar, "the kit's health bar");
  Required(v, "PlayerGunAmmo", m.PlayerGunAmmo, "the kit's ammunition display");
}

// The three lists run in parallel, one entry per star, which is why they share the count 3. The
// texts also need an Animator on their own object, since one is enabled when the text is shown.
void CheckEndPanels(const GameManager& m, Validator& v) {
  Exactly(v, "Stars", m.Stars, 3, "one per star");
  Exactly(v, "ObjectiveToggles", m.ObjectiveToggles, 3, "one per star");
  Exactly(v, "RewardTexts", m.RewardTexts, 3, "one per star");
  // Null entries are passed over here because Exactly has already reported them.
  for (size_t i = 0; i < m.RewardTexts.size(); ++i)
    if (const engine::Text* t = m.RewardTexts[i].get(); t && !t->GetComponent<engine::Animator>())
      v.Error(Item("RewardTexts", i), fmt::format("'{}' needs an Animator (enabled when its star is shown)",
                                                  t->gameObject().name()));
  Required(v, "TotalReward", m.TotalReward, "the total's text");
  if (const engine::Text* t = m.TotalReward.get(); t && !t->GetComponent<engine::Animator>())
    v.Error("TotalReward", fmt::format("'{}' needs an Animator (enabled when the total is shown)", t->gameObject().name()));
  Required(v, "MissionCompleteStartTag", m.MissionCompleteStartTag, "the completion banner");
  Required(v, "MissionCompPanel", m.MissionCompPanel, "the completion panel");
  Required(v, "MissionFailStartTag", m.MissionFailStartTag, "the failure banner");
  Required(v, "MissionFailPanel", m.MissionFailPanel, "the failure panel");
  Required(v, "GunWarningTextObj", m.GunWarningTextObj, "the gun warning");
}

// The command strings each bindable operation knows; any other does nothing beyond the click.
constexpr std::array<std::string_view, 7> kButtonCommands = {"pause", "resume", "restart", "home", "next", "rateus", "later"};
// Mirrors the names compared in GameManager::AddonPanelBtnActions. Change both together: a command
// handled there but absent here makes a correct button fail the check.
constexpr std::array<std::string_view, 7> kPanelCommands = {"ammo", "health", "grenade", "ok", "ammoBuy", "healthBuy", "grenadeBuy"};
// ShowRewarded stores any string as the option, and onRewardedVideoCompleted compares it with
// these four. With another string the video could be watched to the end and grant nothing.
constexpr std::array<std::string_view, 4> kOffers = {"2x", "ammo", "health", "grenade"};

// Quotes each word and puts a comma before all but the first, so the words 2x and ammo become
// "2x", "ammo" in the error text.
template <size_t N>
std::string Joined(const std::array<std::string_view, N>& words) {
  std::string out;
  for (std::string_view w : words) out += (out.empty() ? "\"" : ", \"") + std::string(w) + "\"";
  return out;
}

// Builds the path from the top of the hierarchy down by putting each ancestor's name in front, as
// in Canvas/Panel/Button, so buttons with the same name can be told apart.
std::string PathOf(const engine::GameObject& go) {
  std::string path = go.name();
  for (const engine::Transform* t = go.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

// The array's length is a template parameter, so command sets of different sizes share this one
// check.
template <size_t N>
void CheckCommand(Validator& v, const engine::Button& button, std::string_view method, const engine::MethodArg& arg,
                  const std::array<std::string_view, N>& known) {
  // Null when the bound argument is not a string. No known command can then match, and the error
  // shows an empty string as the value passed.
  const std::string* command = std::get_if<std::string>(&arg);
  for (std::string_view k : known)
    if (command && *command == k) return;
  // A misspelt command would leave its control silently doing nothing but the click.
  v.Error(method, fmt::format("the button '{}' passes \"{}\", which {} does not know (it knows {})",
                              PathOf(button.gameObject()), command ? *command : std::string(), method, Joined(known)));
}

// Climbs to the object without a parent, which may be the argument itself. Null gives null, so
// unset panels simply add no canvas to search.
const engine::GameObject* TopOf(const engine::GameObject* go) {
  while (go && go->transform().parent()) go = &go->transform().parent()->gameObject();
  return go;
}

// Every command a button of the manager's canvases passes to it is one of its operation's commands. The
// canvases are found from the panels and controls the manager names (the scene is still being built, so
// the World does not list its objects yet).
void CheckBoundCommands(const GameManager& m, Validator& v) {
  // Several panels usually hang under one canvas. Each top object is kept once, or a bad button
  // would be reported once per panel.
  std::vector<const engine::GameObject*> tops;
  for (const engine::GameObject* go :
       {m.PausePanel.get(), m.RateUsPanel.get(), m.MissionCompPanel.get(), m.MissionFailPanel.get(), m.AmmoAddonPanel.get(),
        m.HealthAddonPanel.get(), m.GrenadeAddonPanel.get(), m.rewardedBtn2X.get(), m.GrenadeRewarded.get(),
        m.HealthRewarded.get(), m.AmmoRefillRewarded.get()})
    if (const engine::GameObject* top = TopOf(go); top && std::find(tops.begin(), tops.end(), top) == tops.end())
      tops.push_back(top);
  for (const engine::GameObject* top : tops) {
    for (const engine::Button* button : top->GetComponentsInChildren<engine::Button>(true)) {
      for (const auto& call : button->onClick.calls()) {
        // The manager is cast to its Component base so that both sides compare as the same pointer
        // type. Calls to other objects, or without a resolved method, are not this check's
        // concern.
        if (call.target.get() != static_cast<const engine::Component*>(&m) || !call.method) continue;
        const std::string& method = call.method->name;
        // The method decides which set applies: "ammo" is valid for AddonPanelBtnActions and
        // ShowRewarded but not for BtnAction. Calls to the manager's other methods are not
        // checked.
        if (method == "BtnAction") CheckCommand(v, *button, method, call.arg, kButtonCommands);
        if (method == "AddonPanelBtnActions") CheckCommand(v, *button, method, call.arg, kPanelCommands);
        if (method == "ShowRewarded") CheckCommand(v, *button, method, call.arg, kOffers);
      }
    }
  }
}

// The kinds whose deaths reach CountDeadEnemies, by their registered names: the enemies are a layer
// above and known here only as scene data. Turrets, bombers, mines and barriers are not counted.
constexpr std::array<std::string_view, 4> kCountedKinds = {"DroneAI", "BigRobotAI", "InvisibleEnemyAI",
                                                           "CenteralizedEnemyController"};

bool IsCounted(const engine::GameObject& go, const engine::TypeRegistry& registry) {
  // A kit character tagged "Enemy" is counted by its health component.
  if (go.CompareTag("Enemy") && go.GetComponent<shooter::CharacterMotor>()) return true;
  // Compares the exact registered name, so a component whose type has no registration is skipped.
  for (const engine::Component* c : go.GetComponents<engine::Component>())
    if (const engine::TypeInfo* info = registry.Of(*c))
      for (std::string_view kind : kCountedKinds)
        if (info->name == kind) return true;
  return false;
}

/// Every object under root (root included), inactive ones too, in hierarchy order.
void Collect(const engine::GameObject& root, std::vector<const engine::GameObject*>& out) {
  out.push_back(&root);
  for (const engine::Transform* child : root.transform().children()) Collect(child->gameObject(), out);
}

// The count is compared for equality and runs from the level's first frame, so each checkpoint's group
// size must be met exactly by the counted deaths of the group it wakes: a larger size stalls the route, a
// smaller one advances it with enemies left, and a counted enemy in no group throws every later count off.
void CheckGroupSizes(const GameManager& m, Validator& v) {
  const engine::TypeRegistry* registry = v.context().registry;
  // Without the enemy kinds registered (level play on its own) there is nothing to count them by.
  if (!registry || std::none_of(kCountedKinds.begin(), kCountedKinds.end(),
                                [&](std::string_view kind) { return registry->Find(kind) != nullptr; }))
    return;
  // Zero when Levels is unset, so the loop below never runs and its later use of m.Levels cannot
  // meet a null. The bound on i also keeps GetChild in range when there are more routes than
  // levels.
  const int levels = m.Levels ? m.Levels->transform().childCount() : 0;
  for (size_t i = 0; i < m.LevelWayoints.size() && int(i) < levels; ++i) {
    const engine::GameObject* list = m.LevelWayoints[i].get();
    if (!list) continue;
    const std::string field = Item("LevelWayoints", i);
    std::vector<const engine::GameObject*> groups;
    for (const engine::Transform* cp : list->transform().children()) {
      const auto* actions = cp->gameObject().GetComponent<CheckpointActionsController>();
      if (!actions) continue;
      const engine::GameObject* group = actions->EnemiesToSpawn.get();
      if (!group) {
        // A checkpoint with a count of 0 and no group is valid: it wakes nobody and waits for
        // nobody.
        if (actions->EnemyCountToKill != 0)
          v.Error(field, fmt::format("checkpoint '{}' has EnemyCountToKill {} but no EnemiesToSpawn group to wake",
                                     cp->gameObject().path(), actions->EnemyCountToKill));
        continue;
      }
      // Recorded before the count is compared, so a group of the wrong size still claims its
      // members and they are not reported again as ungrouped.
      groups.push_back(group);
      std::vector<const engine::GameObject*> members;
      Collect(*group, members);
      int counted = 0;
      // The bool adds 0 or 1 per object, so an object that qualifies twice counts once. A group of
      // 3 drones and a turret gives 3, and an EnemyCountToKill of 4 is then an error.
      for (const engine::GameObject* go : members) counted += IsCounted(*go, *registry);
      if (counted != actions->EnemyCountToKill)
        v.Error(field, fmt::format("checkpoint '{}' has EnemyCountToKill {}, but its group '{}' holds {} counted "
                                   "enem{} (drones, big robots, invisible enemies, central controllers and kit "
                                   "characters tagged \"Enemy\"; turrets, bombers and mines do not count)",
                                   cp->gameObject().path(), actions->EnemyCountToKill, group->path(), counted,
                                   counted == 1 ? "y" : "ies"));
    }
    // Route i belongs to child i of Levels, so this gathers the whole level, including enemies
    // outside its groups.
    std::vector<const engine::GameObject*> inLevel;
    Collect(m.Levels->transform().GetChild(int(i))->gameObject(), inLevel);
    for (const engine::GameObject* go : inLevel) {
      if (!IsCounted(*go, *registry)) continue;
      const bool grouped = std::any_of(groups.begin(), groups.end(), [&](const engine::GameObject* g) {
        return go->transform().IsChildOf(g->transform());
      });
      if (!grouped)
        v.Error(field, fmt::format("'{}' is counted when it dies but belongs to no checkpoint's EnemiesToSpawn group; "
                                   "its death would be counted against whichever group is current",
                                   go->path()));
    }
  }
}

}  // namespace

// With Levels unset or empty the count stays 0, and the checks after it still run. Filled
// per-level lists and start markers are then reported as well, so mend Levels first when reading
// the errors.
void CheckGameManager(const GameManager& m, Validator& v) {
  int levels = 0;
  if (!m.Levels) {
    v.Error("Levels", "needs the object whose children are the levels");
  } else {
    levels = m.Levels->transform().childCount();
    if (levels == 0) v.Error("Levels", fmt::format("'{}' has no children; a chapter needs at least one level", m.Levels->name()));
  }
  // Markers pair with levels by number alone: 5 levels with 4 markers is an error, and so is 5
  // with 6.
  if (!m.PlayerPosition) {
    v.Error("PlayerPosition", "needs the object whose children are the levels' start markers");
  } else if (int markers = m.PlayerPosition->transform().childCount(); markers != levels) {
    v.Error("PlayerPosition", fmt::format("'{}' has {} children; needs one start marker per level ({})",
                                          m.PlayerPosition->name(), markers, levels));
  }
  PerLevel(v, "LevelWayoints", m.LevelWayoints, levels);
  PerLevel(v, "ObjTexts", m.ObjTexts, levels);
  PerLevel(v, "LevelTimeForStar3", m.LevelTimeForStar3, levels);
  CheckRoutes(m, v);
  CheckGroupSizes(m, v);

  Exactly(v, "LevelEnvironments", m.LevelEnvironments, 2, "the first chapter's two environments");
  CheckPlayers(m, v);
  CheckEndPanels(m, v);

  // thisSources is collected from the object at activation: music first, effects second.
  if (size_t n = v.object().GetComponents<engine::AudioSource>().size(); n < 2)
    v.Error("thisSources", fmt::format("the object has {} AudioSource(s); needs two (music, then effects)", n));
  if (m.waypointsPointer < 0) v.Error("waypointsPointer", "must be at least 0");
  CheckBoundCommands(m, v);
}

}  // namespace level
