#pragma once
// The level manager of a gameplay scene. At activation it reads the saved state, places and arms the
// chosen character and sets up the environment; before the first frame it switches on the chosen level
// and shows its objective; then it keeps the play time, counts enemy deaths against the current group,
// walks the level's checkpoint list, plays the slow motion on kills, and runs the completion and failure
// sequences; it also holds the level's buttons, supplies, rewarded offers and ad requests. One per gameplay
// scene, reached through Statics(world).instance.
#include <string>
#include <utility>
#include <vector>

#include "core/Component.h"
#include "core/ObjectRef.h"
#include "presentation/AudioClip.h"
#include "routine/Routine.h"

namespace engine {
class AudioSource;
class Image;
class Text;
class Toggle;
class World;
}  // namespace engine

namespace shooter {
class AmmoDisplay;
class Gun;
class HealthBar;
class ThirdPersonCamera;
}  // namespace shooter

namespace level {

class GameManager : public engine::Component {
 public:
  /// The manager's static fields: kept in the World's statics, so they outlive scene loads and a new
  /// World starts with them fresh.
  struct StaticFields {
    /// The manager of the running gameplay scene; null when none is active.
    GameManager* instance = nullptr;
    /// The level index being played; every per-level array is indexed with it.
    int levelNo = 0;
    /// Whether the player may aim (the kit draws its crosshair transparent while false).
    bool isAim = false;
  };
  /// The static fields of a World.
  static StaticFields& Statics(engine::World& world);

  // ---- level structure
  /// Child i is the root of level i.
  engine::ObjectRef<engine::GameObject> Levels;
  /// Child i is the start marker (position and orientation) of level i.
  engine::ObjectRef<engine::GameObject> PlayerPosition;
  /// Per level: the children of element i, in order, are the checkpoints of level i.
  std::vector<engine::ObjectRef<engine::GameObject>> LevelWayoints;
  /// The first chapter's two environments: element 0 for its levels 0 to 2, element 1 for the others.
  std::vector<engine::ObjectRef<engine::GameObject>> LevelEnvironments;
  /// The rain of the first chapter's first environment.
  engine::ObjectRef<engine::GameObject> RainEffect;
  /// Full-screen alert, switched on for chapter 1, level 8.
  engine::ObjectRef<engine::Image> AlertEffectImage;
  /// Per level: the objective text shown when it starts.
  std::vector<std::string> ObjTexts;
  /// Per level: seconds of play time within which the third star is earned.
  std::vector<int> LevelTimeForStar3;

  // ---- player
  /// Per character ("SelectedPlayer"): complete kit characters, all off in the scene data.
  std::vector<engine::ObjectRef<engine::GameObject>> Players;
  engine::ObjectRef<shooter::ThirdPersonCamera> PlayerCamera;
  engine::ObjectRef<shooter::HealthBar> PlayerHealthBar;
  engine::ObjectRef<shooter::AmmoDisplay> PlayerGunAmmo;
  /// The active player character, set at activation.
  engine::ObjectRef<engine::GameObject> currentPlayer;

  // ---- enemy counting and checkpoints
  /// Size of the current enemy group, written by the checkpoint last entered; 0 until then.
  int TotalEnemies = 0;
  /// Enemies of the current group killed so far.
  int enemyCount = 0;
  /// Index of the current checkpoint in the level's list.
  int waypointsPointer = 0;
  /// Game seconds since the level's first frame.
  float gameplayTime = 0;

  // ---- sound
  /// The audio sources on this object, collected at activation: element 0 music, element 1 effects.
  std::vector<engine::ObjectRef<engine::AudioSource>> thisSources;
  engine::AudioClip SectorClear;
  engine::AudioClip inPositionClip;
  engine::AudioClip Click;
  engine::AudioClip MissionCompleteClip;
  engine::AudioClip MissionCompFailBGClip;

  // ---- completion and failure
  engine::ObjectRef<engine::GameObject> MissionCompleteStartTag;
  engine::ObjectRef<engine::GameObject> MissionCompPanel;
  engine::ObjectRef<engine::GameObject> MissionFailStartTag;
  engine::ObjectRef<engine::GameObject> MissionFailPanel;
  /// Three star images, index = star number - 1.
  std::vector<engine::ObjectRef<engine::Image>> Stars;
  /// Three toggles, one per star condition.
  std::vector<engine::ObjectRef<engine::Toggle>> ObjectiveToggles;
  /// Three texts, one per star, each with an animator that is off until its star is shown.
  std::vector<engine::ObjectRef<engine::Text>> RewardTexts;
  /// The total's text, with an animator that is off until the total is shown.
  engine::ObjectRef<engine::Text> TotalReward;
  engine::ObjectRef<engine::GameObject> GunWarningTextObj;
  engine::ObjectRef<engine::GameObject> rewardedBtn2X;

  // ---- in-level actions and supplies
  engine::ObjectRef<engine::GameObject> PausePanel;
  engine::ObjectRef<engine::GameObject> RateUsPanel;
  engine::ObjectRef<engine::GameObject> AmmoAddonPanel;
  engine::ObjectRef<engine::GameObject> GrenadeAddonPanel;
  engine::ObjectRef<engine::GameObject> HealthAddonPanel;
  engine::ObjectRef<engine::Toggle> AutoShootToggle;
  engine::ObjectRef<engine::GameObject> GrenadeRewarded;
  engine::ObjectRef<engine::GameObject> HealthRewarded;
  engine::ObjectRef<engine::GameObject> AmmoRefillRewarded;
  engine::ObjectRef<engine::GameObject> GrenadeBtn;
  engine::ObjectRef<engine::GameObject> HealthKitBtn;
  engine::ObjectRef<engine::GameObject> AmmoRefillBtn;
  engine::ObjectRef<engine::Text> GrenadeCountText;
  engine::ObjectRef<engine::Text> HealthKitCountText;
  engine::ObjectRef<engine::Text> AmmoRefillText;
  engine::ObjectRef<engine::Text> MessageText;
  /// The offer whose rewarded video was last requested.
  std::string option;

  /// Base rewards of stars 1 to 3; an earned star pays its base × ("Chapter" + 1).
  static constexpr int kStarRewards[3] = {800, 100, 100};
  /// Health the player needs, when the stars are worked out, for the second star.
  static constexpr float kStar2Health = 200;

  /// One enemy of the current group died; a cleared group advances the route or completes the level.
  void CountDeadEnemies();
  /// Starts one slow-motion routine: time scale 0.3 for 1 s of real time, then a ramp back to 1.
  void EnemyKillEffect();
  /// Advances to the next checkpoint (switching it on), or completes the level past the last one.
  void UpdateWaypoints();
  /// Plays the "in position" sound unless the current checkpoint is the last.
  void PlayInPositionClip();
  /// True when the current checkpoint is the last of the level's list.
  bool checkLastPoint() const;
  /// Starts one more completion sequence: 0.5 s of game time on, the stars, and the whole result (stars
  /// record, unlocks, reward, "FirstTime") saved in one batch; then the panel counts it up. Aiming is off.
  void LevelComplete();
  /// Starts one more failure sequence (failure panel, gun warning); aiming is off.
  void LevelFail();
  /// Health a health kit (used or bought) sets, whatever the character's maximum.
  static constexpr float kKitHealth = 400;
  /// Spare bullets an ammunition refill (used or bought) adds to the gun in the right hand.
  static constexpr int kRefillBullets = 120;
  /// Balance a cash purchase of a supply needs; nothing is deducted.
  static constexpr int kSupplyPrice = 1000;
  /// Cash the completion panel's rewarded "2x" offer pays.
  static constexpr int k2XReward = 500;
  /// Game seconds a confirmation stays in MessageText.
  static constexpr double kMessageSeconds = 5;

  /// Click, then "pause", "resume", "restart", "home", "next", "rateus" or "later"; anything else only clicks.
  void BtnAction(std::string name);
  /// Click, then "ammo"/"health"/"grenade" (open a panel), "ok" (close all) or "<supply>Buy" (at 1000 cash).
  void AddonPanelBtnActions(std::string name);
  /// The kit's grenade input was given: one grenade fewer in "Grenades", then the refresh.
  void Grenade();
  /// Uses a health kit: the player's health becomes 400, one kit fewer, then the refresh.
  void ReFillHealth();
  /// Uses a refill: 120 spare bullets for the gun in the right hand, one refill fewer; nothing without a gun.
  void ReFillAmmo();
  /// Requests the rewarded video of an offer ("2x", "ammo", "health", "grenade"); nothing offline.
  void ShowRewarded(std::string temp);
  /// The rewarded video was watched: pays the pending offer, then drops one subscription.
  void onRewardedVideoCompleted();
  /// Saves the auto-shoot toggle's new value: "AutoShoot" 1 for on, 0 for off.
  void ShootToggle(bool toggle);
  /// Plays the click sound while the sound setting is on.
  void ClickEffect();
  /// Refreshes each supply: a stock <= 0 is written 0 and shows the offer, any other the use control and count.
  void UpdateAdons();
  /// Sets the auto-shoot toggle on exactly when saved "AutoShoot" is 1.
  void ChechShootToggle();

  /// Number of levels: the children of Levels.
  int levelCount() const;
  /// Number of checkpoints of the level being played.
  int checkpointCount() const;
  /// The checkpoint at waypointsPointer in the level being played; null past the end of its list.
  engine::GameObject* currentCheckpoint() const { return Checkpoint(waypointsPointer); }
  /// True once a completion has shown its whole reward on the panel (its result was saved before).
  bool rewardCounted() const { return rewardCounted_; }

  /// How the level being played has ended. Once it has, the player takes no more damage and uses no
  /// supply, and the other ending is ignored; after a completion the enemies stop attacking.
  enum class LevelEnd { None, Completed, Failed };
  LevelEnd levelEnd() const { return levelEnd_; }

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SelectPlayer();
  void SelectRandomLevel();
  void SetUpEnvironment(int chapter, int levelNo);
  // The level's ad requests at set-up: preload, hide the last screen's banner, show the level's.
  void SetUpAds();
  // "home" and "next": time scale 1, the leaving interstitial, then "MainMenu" (on level selection after
  // "next", which also moves "LevelNo" on by one).
  void LeaveForMainMenu(bool next);
  void ShowMessage(std::string msg) { StartCoroutine(MessageShowWait(std::move(msg))); }
  engine::Routine MessageShowWait(std::string msg);
  // The player's gun in the right hand; null when there is none.
  shooter::Gun* PlayerGun() const;
  void SetPlayerHealth(float value);
  engine::Routine SetSelectedWeapon();
  engine::Routine DeathEffectWait();
  engine::Routine LevelCompleteWait();
  engine::Routine LevelFailWait();
  engine::GameObject* Checkpoint(int index) const;
  /// thisSources[index], or null when it is missing or was removed.
  engine::AudioSource* Source(size_t index) const;
  void PlayEndMusic();
  void SendLevelEvent(int chapter, const char* what) const;
  bool rewardCounted_ = false;
  LevelEnd levelEnd_ = LevelEnd::None;
  // Marks the level ended; false, with one warning, when it had already ended.
  bool EndLevel(LevelEnd how);
};

}  // namespace level
