#pragma once
// The main menu scene's controller: it owns the panels and moves between them on the command strings
// their buttons pass, shows the cash total and the selected character's model, keeps the sound and
// music settings, plays the front end's click, asks the mediation for the menu's banner and
// interstitials, opens the three links, and shows the daily reward when it is due.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/ObjectRef.h"
#include "presentation/AudioClip.h"

namespace engine {
class AudioSource;
class Text;
class World;
}  // namespace engine

namespace frontend {

class MainMenuController : public engine::Component {
 public:
  struct StaticFields {
    /// The active main menu; null while none is.
    MainMenuController* instance = nullptr;
  };
  /// The static fields of a World (they outlive scene loads).
  static StaticFields& Statics(engine::World& world);
  /// The flag that makes the next activation open on level selection (kept by the level layer, which sets it).
  static bool& fromGameplay(engine::World& world);

  // ---- panels, shown and hidden as a whole
  engine::ObjectRef<engine::GameObject> MainMenuPanel;
  engine::ObjectRef<engine::GameObject> PlayerSelectionPanel;
  engine::ObjectRef<engine::GameObject> GunsSelectionPanel;
  engine::ObjectRef<engine::GameObject> ChapterSelectionPanel;
  engine::ObjectRef<engine::GameObject> EpisodeSelectionPanel;
  engine::ObjectRef<engine::GameObject> SettingsPanel;
  engine::ObjectRef<engine::GameObject> ExitPanel;
  engine::ObjectRef<engine::GameObject> DailyRewardPanel;

  /// Character display models, index = character index ("SelectedPlayer").
  std::vector<engine::ObjectRef<engine::GameObject>> MainMenuPlayers;
  /// Element 0 the look for sound off, element 1 for sound on.
  std::vector<engine::ObjectRef<engine::GameObject>> SoundToggle;
  /// Element 0 the look for music off, element 1 for music on.
  std::vector<engine::ObjectRef<engine::GameObject>> MusicToggle;
  std::string MoreGamesURL;
  std::string RateUsURL;
  std::string PrivacyPolicyURL;
  engine::AudioClip Click;
  std::vector<engine::ObjectRef<engine::Text>> TotalCashTexts;
  /// The audio sources of this object, collected at activation: element 0 music, element 1 clicks.
  std::vector<engine::ObjectRef<engine::AudioSource>> thisSources;
  /// Local ticks (100 ns since 0001-01-01) of the activation, and of the last confirmed daily claim.
  std::int64_t currentDate = 0;
  std::int64_t oldDate = 0;

  /// The main menu panel's commands: "player", "guns", "chapter", "settings", "exit", "more", "rate", "policy".
  void MainMenuBtnAction(std::string name);
  /// The exit panel's "yes" (quit) and "no".
  void ExitBtnAction(std::string name);
  /// The character panel's "start".
  void PlayerSelectionBtnAction(std::string name);
  /// The gun panel's "start".
  void GunSelectionBtnAction(std::string name);
  /// A chapter button's "chapter": on to level selection.
  void ChapterSelectionBtnAction(std::string name);
  /// The back control of every panel: its checks run one after another on the state the earlier left.
  void BackBtnAction();
  /// Flips "Sound" (a value other than 1 counts as off), then shows it and clicks.
  void SoundToggleFunction();
  /// Flips "Music" (a value other than 1 counts as off), then shows it and starts or stops the music.
  void MusicToggleFunction();
  /// Brings the sound toggle's looks in line with "Sound".
  void CheckToggleSound();
  /// Brings the music toggle's looks and the menu music in line with "Music".
  void CheckToggleMusic();
  /// Writes "TotalCash" into every cash text.
  void UpdateCashTexts();
  /// Plays the click once while "Sound" is 1 (nothing without a clip or a second audio source).
  void ClickEffect();

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void ShowDailyRewardIfDue();
  void HideModels();
  void ShowSelectedModel();
  void ReturnToMainMenu(engine::GameObject* from);
  engine::AudioSource* Source(size_t index) const;
  bool reportedPlayer_ = false;  // a bad "SelectedPlayer" is reported once per visit
};

}  // namespace frontend
