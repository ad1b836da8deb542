/*
 * Moves the main menu between its panels by switching game objects on and off. No field records
 * which panel is open, so the back control reads it from what is visible. On activation the cash
 * texts, the toggles, the music, a due daily reward and the character model are brought in line
 * with the saved state. The models are not switched by MainMenuPanel itself, so code that hides or
 * shows that panel handles them too. A settings toggle writes the saved value first, and the
 * looks, music and click then follow from what was saved.
 */
#include "frontend/MainMenuController.h"

#include <fmt/format.h>

#include "core/GameObject.h"
#include "core/Log.h"
#include "core/World.h"
#include "device/Device.h"
#include "frontend/DailyRewardRule.h"
#include "level/MainMenuReturn.h"
#include "level/SavedIndex.h"
#include "level/SavedKeys.h"
#include "level/SoundSettings.h"
#include "mediation/KorvaneAdsMediation.h"
#include "mediation/NetworkType.h"
#include "presentation/AudioSource.h"
#include "storage/SavedState.h"
#include "ui/Text.h"

namespace frontend {

using engine::GameObject;
namespace keys = level::keys;

namespace {

constexpr int kMainMenuScene = int(Korvane::Base::NetworkType::SceneName::MainMenu);

// A null object is skipped, so an unset panel reference does not stop the rest of a panel change.
void Show(GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

// Goes by the whole hierarchy: a panel that is active itself but sits under an inactive parent
// counts as not shown.
bool Shown(const GameObject* object) { return object && object->activeInHierarchy(); }

// Element 0 is the look for off, element 1 the look for on.
void ShowPair(const std::vector<engine::ObjectRef<GameObject>>& pair, bool on) {
  // A shorter list is left as it is, since pair[1] would be out of range.
  if (pair.size() < 2) return;
  Show(pair[0].get(), !on);
  Show(pair[1].get(), on);
}

}  // namespace

MainMenuController::StaticFields& MainMenuController::Statics(engine::World& world) {
  return world.Statics<StaticFields>();
}

bool& MainMenuController::fromGameplay(engine::World& world) { return level::MainMenuReturn::Of(world).fromGameplay; }

// Gives null past the end, so an object with one audio source has music but no clicks, and one
// with none is silent.
engine::AudioSource* MainMenuController::Source(size_t index) const {
  return index < thisSources.size() ? thisSources[index].get() : nullptr;
}

// ---------------------------------------------------------------- activation

void MainMenuController::OnEnable() {
  engine::World& w = world();
  Statics(w).instance = this;
  if (auto* ads = Korvane::KorvaneAdsMediation::Instance(w)) ads->ShowBanner(kMainMenuScene);

  // Emptied first because an activation can happen again on the same object and would append the
  // sources a second time. The list must be filled before CheckToggleMusic, which plays or stops
  // element 0.
  thisSources.clear();
  for (engine::AudioSource* source : gameObject().GetComponents<engine::AudioSource>()) thisSources.emplace_back(source);

  UpdateCashTexts();
  CheckToggleSound();
  CheckToggleMusic();
  ShowDailyRewardIfDue();
  ShowSelectedModel();

  // Bound by reference, so clearing it at the end of the block resets the stored flag and one
  // return from gameplay opens level selection once. It comes last because it overrides the main
  // menu shown until then.
  if (bool& back = fromGameplay(w); back) {
    Show(MainMenuPanel.get(), false);
    HideModels();
    Show(EpisodeSelectionPanel.get(), true);
    back = false;
  }
}

void MainMenuController::ShowDailyRewardIfDue() {
  const DailyRewardCheck check = CheckDailyReward(world().savedState(), world().deviceClock());
  // Both dates are stored before the early return, so they are current even when no reward is due.
  currentDate = check.currentDate;
  oldDate = check.oldDate;
  if (!check.due) return;
  Show(DailyRewardPanel.get(), true);
  Show(MainMenuPanel.get(), false);
  HideModels();
}

void MainMenuController::OnDestroy() {
  StaticFields& statics = Statics(world());
  // Cleared only while it still points here; if another menu has taken the slot, destroying this
  // one must not remove it.
  if (statics.instance == this) statics.instance = nullptr;
}

// ---------------------------------------------------------------- models and panels

void MainMenuController::HideModels() {
  for (auto& model : MainMenuPlayers) Show(model.get(), false);
}

void MainMenuController::ShowSelectedModel() {
  const engine::SavedState& saved = world().savedState();
  const int count = int(MainMenuPlayers.size());
  int index = saved.GetInt(keys::SelectedPlayer, 0);
  // With three models a saved 3 or -1 ends up here. The first time it is reported; later in the
  // same visit index 0 is used without a second report.
  if (index < 0 || index >= count) {
    // Reported once per visit; the character panel, which wrote it, decides what it should say.
    index = reportedPlayer_ ? 0 : level::SavedIndex(saved, keys::SelectedPlayer, count, "characters");
    reportedPlayer_ = true;
  }
  // An empty list has count 0, so the fallback index 0 fails this test and nothing is indexed.
  if (index < count) Show(MainMenuPlayers[size_t(index)].get(), true);
}

void MainMenuController::ReturnToMainMenu(GameObject* from) {
  Show(from, false);
  Show(MainMenuPanel.get(), true);
  // The selection may have changed in the panel being left, and ShowSelectedModel only switches a
  // model on. Without hiding first, the old and the new model would stand there together.
  HideModels();
  ShowSelectedModel();
}

// ---------------------------------------------------------------- commands

void MainMenuController::MainMenuBtnAction(std::string name) {
  // Comes before the name is looked at, so an unknown command still clicks and then does nothing.
  ClickEffect();
  engine::World& w = world();
  auto replaceMainMenu = [this](GameObject* panel) {
    Show(panel, true);
    Show(MainMenuPanel.get(), false);
    HideModels();
  };
  if (name == "player") {
    replaceMainMenu(PlayerSelectionPanel.get());
  } else if (name == "guns") {
    replaceMainMenu(GunsSelectionPanel.get());
  } else if (name == "chapter") {
    // Needs a stored 1: with nothing saved the default 0 skips the ad. The chapter panel opens
    // either way.
    if (w.savedState().GetInt(keys::FirstTime, 0) == 1)
      if (auto* ads = Korvane::KorvaneAdsMediation::Instance(w)) ads->ShowInterstitialAd(kMainMenuScene);
    replaceMainMenu(ChapterSelectionPanel.get());
  } else if (name == "settings") {
    replaceMainMenu(SettingsPanel.get());
  } else if (name == "exit") {
    Show(MainMenuPanel.get(), false);
    HideModels();
    Show(ExitPanel.get(), true);
  } else if (name == "more") {
    w.device().OpenURL(MoreGamesURL);
  } else if (name == "rate") {
    w.device().OpenURL(RateUsURL);
  } else if (name == "policy") {
    w.device().OpenURL(PrivacyPolicyURL);
  }
}

void MainMenuController::ExitBtnAction(std::string name) {
  ClickEffect();
  if (name == "yes") {
    world().device().Quit();
  } else if (name == "no") {
    Show(ExitPanel.get(), false);
    HideModels();
    ShowSelectedModel();
    Show(MainMenuPanel.get(), true);
  }
}

// MainMenuPanel and the models are left alone here, since they were hidden when the main menu
// opened this panel.
void MainMenuController::PlayerSelectionBtnAction(std::string name) {
  ClickEffect();
  if (name != "start") return;
  Show(PlayerSelectionPanel.get(), false);
  Show(ChapterSelectionPanel.get(), true);
}

void MainMenuController::GunSelectionBtnAction(std::string name) {
  ClickEffect();
  if (name != "start") return;
  Show(GunsSelectionPanel.get(), false);
  Show(ChapterSelectionPanel.get(), true);
}

void MainMenuController::ChapterSelectionBtnAction(std::string name) {
  ClickEffect();
  if (name != "chapter") return;
  Show(ChapterSelectionPanel.get(), false);
  Show(EpisodeSelectionPanel.get(), true);
}

// The order of the tests matters. The main menu is tested first, or a return to it would open the
// exit panel in the same press. Chapters come before levels, so one press on the level panel stops
// at the chapters instead of running through to the main menu. With just the exit or daily reward
// panel showing, no test matches and the press only clicks.
void MainMenuController::BackBtnAction() {
  ClickEffect();
  // Independent tests, each on the state the earlier ones left, not alternatives.
  if (Shown(MainMenuPanel.get())) {
    Show(MainMenuPanel.get(), false);
    HideModels();
    Show(ExitPanel.get(), true);
  }
  if (Shown(PlayerSelectionPanel.get())) ReturnToMainMenu(PlayerSelectionPanel.get());
  if (Shown(GunsSelectionPanel.get())) ReturnToMainMenu(GunsSelectionPanel.get());
  if (Shown(ChapterSelectionPanel.get())) ReturnToMainMenu(ChapterSelectionPanel.get());
  if (Shown(EpisodeSelectionPanel.get())) {
    Show(ChapterSelectionPanel.get(), true);
    Show(EpisodeSelectionPanel.get(), false);
  }
  if (Shown(SettingsPanel.get())) ReturnToMainMenu(SettingsPanel.get());
}

// ---------------------------------------------------------------- settings, cash, click

void MainMenuController::SoundToggleFunction() {
  engine::SavedState& saved = world().savedState();
  const int value = saved.GetInt(keys::Sound, 1) == 1 ? 0 : 1;
  saved.SetInt(keys::Sound, value);
  CheckToggleSound();
  // Clicks after the new value is saved, because ClickEffect reads it: switching sound on is
  // heard, switching it off is silent.
  ClickEffect();
  engine::Log::Infof("Sound: {}", value);
}

void MainMenuController::MusicToggleFunction() {
  engine::SavedState& saved = world().savedState();
  // An unset value reads as 1, so the first tap ever stores 0 and stops the music.
  saved.SetInt(keys::Music, saved.GetInt(keys::Music, 1) == 1 ? 0 : 1);
  CheckToggleMusic();
  ClickEffect();
}

void MainMenuController::CheckToggleSound() { ShowPair(SoundToggle, level::SoundOn(world().savedState())); }

// Without an audio source just the looks change.
void MainMenuController::CheckToggleMusic() {
  const bool on = level::MusicOn(world().savedState());
  ShowPair(MusicToggle, on);
  if (engine::AudioSource* music = Source(0)) {
    if (on)
      music->Play();
    else
      music->Stop();
  }
}

void MainMenuController::UpdateCashTexts() {
  const std::string cash = fmt::format("{}", world().savedState().GetInt(keys::TotalCash, 0));
  for (auto& text : TotalCashTexts)
    if (engine::Text* t = text.get()) t->text = cash;
}

void MainMenuController::ClickEffect() {
  engine::AudioSource* effects = Source(1);
  // Checks the sound setting alone; the music setting has no say over clicks.
  if (!Click || !effects || !level::SoundOn(world().savedState())) return;
  effects->PlayOneShot(Click);
}

}  // namespace frontend
