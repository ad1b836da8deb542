/*
 * Draws the level panel from saved progress each time it is enabled, and turns a tapped level into
 * a saved choice, a scene load and perhaps an advert. Both methods read the chapter number from
 * the store, so it has to be saved before the panel opens. The per-chapter lists run in parallel
 * by level index, and the button list sets the length for the locks and stars.
 */
#include "frontend/EpisodeSelectionController.h"

#include <algorithm>
#include <string>

#include "core/GameObject.h"
#include "core/Log.h"
#include "core/World.h"
#include "frontend/GameplayScenes.h"
#include "frontend/LoadingLevelController.h"
#include "frontend/MainMenuController.h"
#include "level/SavedKeys.h"
#include "level/SavedLevelsUnlocked.h"
#include "mediation/KorvaneAdsMediation.h"
#include "mediation/NetworkType.h"
#include "storage/SavedState.h"
#include "ui/Button.h"

namespace frontend {

namespace keys = level::keys;
using engine::GameObject;
using engine::ObjectRef;

void EpisodeSelectionController::OnEnable() {
  // Every group goes off first, so one left showing by an earlier visit to the other chapter does
  // not stay beside the new one.
  for (auto& group : Episodes)
    if (GameObject* g = group.get()) g->SetActive(false);

  engine::SavedState& saved = world().savedState();
  const int chapter = saved.GetInt(keys::Chapter, 0);
  if (chapter != 0 && chapter != 1) return;  // an unknown chapter shows nothing
  const bool first = chapter == 0;
  const auto& buttons = first ? Episode01Btns : Episode02Btns;
  const auto& locks = first ? Episode01Locks : Episode02Locks;
  const auto& stars = first ? Chapter01Stars : Chapter02Stars;
  if (GameObject* group = Episodes[size_t(chapter)].get()) group->SetActive(true);

  // Read once for all the buttons: nothing writes it meanwhile, and a value out of range warns once.
  const int unlocked = level::SavedLevelsUnlocked(saved, chapter, int(buttons.size()));
  // Locks and stars are indexed by the button's index, so each needs an entry per button; an entry
  // may be empty, as each reference is tested before use.
  for (size_t i = 0; i < buttons.size(); ++i) {
    GameObject* row = stars[i].get();
    GameObject* display = row && row->transform().parent() ? &row->transform().parent()->gameObject() : nullptr;
    // With 3 unlocked, indices 0 to 2 open and index 3 onwards is locked.
    if (int64_t(i) < unlocked) {
      if (GameObject* lock = locks[i].get()) lock->SetActive(false);
      if (engine::Button* b = buttons[i].get()) b->interactable = true;
      if (display) display->SetActive(true);
      const int earned = saved.GetInt(level::StarsKey(int(i), chapter), 0);
      // A record above the three stars shows the whole row, never more icons than it has.
      const int shown = row ? std::clamp(earned, 0, row->transform().childCount()) : 0;
      // Icons are only switched on here: with 2 earned, children 0 and 1 are activated and child 2
      // keeps its state.
      for (int s = 0; s < shown; ++s)
        if (engine::Transform* icon = row->transform().GetChild(s)) icon->gameObject().SetActive(true);
    } else {
      if (display) display->SetActive(false);
      if (GameObject* lock = locks[i].get()) lock->SetActive(true);
      if (engine::Button* b = buttons[i].get()) b->interactable = false;
    }
  }
}

void EpisodeSelectionController::EpisodeSelect(int index) {
  engine::World& w = world();
  if (MainMenuController* menu = MainMenuController::Statics(w).instance) menu->ClickEffect();
  engine::SavedState& saved = w.savedState();
  saved.SetInt(keys::LevelNo, index);
  // A chapter without a scene gives an empty name: nothing loads, though the level number is
  // already stored.
  if (const std::string_view scene = GameplaySceneOf(saved.GetInt(keys::Chapter, 0)); !scene.empty()) {
    if (LoadingLevelController* loader = LoadingLevelController::Statics(w).instance)
      loader->LoadLevel(std::string(scene));
    else
      engine::Log::Errorf("No loading screen is ready; '{}' is not loaded", scene);
  }
  // An absent key reads as 0, so no interstitial is requested until 1 has been stored.
  if (saved.GetInt(keys::FirstTime, 0) == 1)
    if (auto* ads = Korvane::KorvaneAdsMediation::Instance(w))
      ads->ShowInterstitialAd(int(Korvane::Base::NetworkType::SceneName::MainMenu));
}

}  // namespace frontend
