/*
 * Carries a level from activation through its start to its last enemy group. OnEnable fixes
 * levelNo and the player first, because Start and the per-level lookups depend on them. After
 * that, enemy deaths and checkpoint triggers move the same waypointsPointer, and either can lead
 * to LevelComplete. Kills also start a slow-motion routine, which works through the global time
 * scale.
 */
#include "level/GameManager.h"

#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Time.h"
#include "core/World.h"
#include "device/Device.h"
#include "level/FightStats.h"
#include "level/LevelKitHooks.h"
#include "level/ObjectivePanelController.h"
#include "level/SavedIndex.h"
#include "level/SavedKeys.h"
#include "level/SoundSettings.h"
#include "level/SwitchObject.h"
#include "presentation/AudioSource.h"
#include "shooter/AmmoDisplay.h"
#include "shooter/CharacterMotor.h"
#include "shooter/CharacterWeapons.h"
#include "shooter/HealthBar.h"
#include "shooter/ThirdPersonCamera.h"
#include "shooter/ThirdPersonInput.h"
#include "storage/SavedState.h"
#include "ui/Image.h"

namespace level {

using engine::GameObject;
using engine::Time;

GameManager::StaticFields& GameManager::Statics(engine::World& world) { return world.Statics<StaticFields>(); }

int GameManager::levelCount() const { return Levels ? Levels->transform().childCount() : 0; }

// Null for a level without a list, an unset list or an index without a child, so callers can ask
// for a checkpoint past the end.
GameObject* GameManager::Checkpoint(int index) const {
  const int levelNo = Statics(world()).levelNo;
  if (levelNo < 0 || levelNo >= int(LevelWayoints.size())) return nullptr;
  GameObject* list = LevelWayoints[size_t(levelNo)].get();
  engine::Transform* t = list ? list->transform().GetChild(index) : nullptr;
  return t ? &t->gameObject() : nullptr;
}

int GameManager::checkpointCount() const {
  const int levelNo = Statics(world()).levelNo;
  if (levelNo < 0 || levelNo >= int(LevelWayoints.size())) return 0;
  GameObject* list = LevelWayoints[size_t(levelNo)].get();
  return list ? list->transform().childCount() : 0;
}

engine::AudioSource* GameManager::Source(size_t index) const {
  return index < thisSources.size() ? thisSources[index].get() : nullptr;
}

// ---------------------------------------------------------------- set-up, level start, frame step

void GameManager::OnEnable() {
  engine::World& w = world();
  engine::SavedState& saved = w.savedState();
  StaticFields& statics = Statics(w);

  statics.instance = this;
  Time::SetTimeScale(1);
  InstallKitHooks(w);
  // The World outlives its levels: each one's fight is counted from nothing.
  FightStats::Of(w) = {};

  // Must come before SetUpEnvironment below and everything in Start, which pick their objects by
  // this index.
  statics.levelNo = SavedIndex(saved, keys::LevelNo, levelCount(), "levels");

  // Emptied first, so a second activation does not list the same sources twice. The order matters:
  // Source(0) is the music and Source(1) the effects.
  thisSources.clear();
  for (engine::AudioSource* source : gameObject().GetComponents<engine::AudioSource>()) thisSources.emplace_back(source);

  statics.isAim = false;

  // The grenade key stands for all three supplies. A stock used up to 0 still has its key, so the
  // starting gift is not given again.
  if (!saved.HasKey(keys::Grenades)) {
    saved.SetInt(keys::Grenades, 3);
    saved.SetInt(keys::AmmoRefill, 2);
    saved.SetInt(keys::HealthKits, 2);
  }

  SetUpAds();

  SelectPlayer();

  SetUpEnvironment(saved.GetInt(keys::Chapter, 0), statics.levelNo);

  if (engine::AudioSource* music = Source(0)) {
    if (MusicOn(saved))
      music->Play();
    else
      music->Stop();
  }
}

void GameManager::SelectPlayer() {
  const int index = SavedIndex(world().savedState(), keys::SelectedPlayer, int(Players.size()), "characters");
  // With no characters at all even index 0 is out of range, hence this second check. The reference
  // is kept rather than a plain pointer so that a removal during SetActive shows up as null.
  engine::ObjectRef<GameObject> p = index < int(Players.size()) ? Players[size_t(index)].get() : nullptr;
  if (!p) return;
  p->SetActive(true);
  if (!p) return;  // its wake-up callbacks removed it
  auto* motor = p->GetComponent<shooter::CharacterMotor>();
  if (PlayerCamera) PlayerCamera->SetTarget(motor);
  if (PlayerHealthBar) PlayerHealthBar->SetTarget(p.get());
  if (PlayerGunAmmo) PlayerGunAmmo->SetTarget(motor);
  // Set before the routine starts, since SetSelectedWeapon finds the character through this field.
  currentPlayer = p;
  StartCoroutine(SetSelectedWeapon());
}

engine::Routine GameManager::SetSelectedWeapon() {
  co_await engine::WaitSeconds(0.75);
  // Looked up after the wait, because the character may have been removed in the meantime.
  GameObject* p = currentPlayer.get();
  auto* input = p ? p->GetComponent<shooter::ThirdPersonInput>() : nullptr;
  auto* weapons = p ? p->GetComponent<shooter::CharacterWeapons>() : nullptr;
  if (!input || !weapons) co_return;
  // The weapon list is ordered as the gun screen, so "SelectedGun" + 1 is that gun's number.
  const int gun = SavedIndex(world().savedState(), keys::SelectedGun, int(weapons->Guns.size()), "guns");
  // Weapon numbers start at 1: saved index 2 selects weapon 3.
  input->SelectWeapon(gun + 1);
}

void GameManager::SetUpEnvironment(int chapter, int levelNo) {
  if (chapter != 0) return;  // only the first chapter has the two environments
  auto env = [this](size_t i) { return i < LevelEnvironments.size() ? LevelEnvironments[i].get() : nullptr; };
  // Level 3 is the first in the second environment, and the rain goes off with the first one. The
  // other branch leaves the rain as the scene has it.
  if (levelNo > 2) {
    SwitchObject(RainEffect.get(), false);
    SwitchObject(env(0), false);
    SwitchObject(env(1), true);
  } else {
    SwitchObject(env(0), true);
    SwitchObject(env(1), false);
  }
}

void GameManager::Start() {
  engine::World& w = world();
  const int chapter = w.savedState().GetInt(keys::Chapter, 0);
  const int levelNo = Statics(w).levelNo;

  UpdateAdons();
  SelectRandomLevel();
  ChechShootToggle();
  SendLevelEvent(chapter, "LevelStart");
  if (chapter == 1 && levelNo == 8) SwitchObjectOf(AlertEffectImage.get(), true);
  if (ObjectivePanelController* panel = ObjectivePanelController::Statics(w).instance)
    if (levelNo >= 0 && levelNo < int(ObjTexts.size())) panel->ShowObjectivePanel(ObjTexts[size_t(levelNo)]);
}

void GameManager::SelectRandomLevel() {
  const int levelNo = Statics(world()).levelNo;
  if (Levels) {
    // Taken first: a level's callbacks may add or remove objects under Levels while it is switched.
    std::vector<engine::ObjectRef<GameObject>> levels;
    for (engine::Transform* child : Levels->transform().children()) levels.emplace_back(&child->gameObject());
    // All levels go off first, the chosen one too, so that exactly one is switched on whatever the
    // scene data had active.
    for (auto& level : levels) SwitchObject(level.get(), false);
    if (levelNo < int(levels.size())) SwitchObject(levels[size_t(levelNo)].get(), true);
  }
  engine::Transform* marker = PlayerPosition ? PlayerPosition->transform().GetChild(levelNo) : nullptr;
  // Relies on SelectPlayer having run in OnEnable; without a character or a marker nobody is
  // moved.
  if (marker && currentPlayer) currentPlayer->transform().SetPositionAndRotation(marker->position(), marker->rotation());
}

void GameManager::SendLevelEvent(int chapter, const char* what) const {
  if (chapter != 0 && chapter != 1) return;
  // Chapter 1 with "LevelStart" gives "c1_LevelStart", with the level index as its value. Chapters
  // other than 0 and 1 send nothing.
  const std::string name = (chapter == 0 ? "c0_" : "c1_") + std::string(what);
  world().device().LogEvent(name, {{"gameplay", engine::AnalyticsValue(Statics(world()).levelNo)}});
}

void GameManager::Update() {
  // Also while paused: the camera keeps the start marker's orientation.
  engine::Transform* marker = PlayerPosition ? PlayerPosition->transform().GetChild(Statics(world()).levelNo) : nullptr;
  if (marker && PlayerCamera) PlayerCamera->transform().SetRotation(marker->rotation());
  gameplayTime += float(Time::deltaTime());
}

void GameManager::OnDestroy() {
  StaticFields& statics = Statics(world());
  // Cleared only if it still points here: a newer manager may have registered itself already, and
  // must stay reachable.
  if (statics.instance == this) statics.instance = nullptr;
}

// ---------------------------------------------------------------- counting and checkpoints

void GameManager::CountDeadEnemies() {
  ++enemyCount;
  if (enemyCount != TotalEnemies) return;
  // Back to zero before the route moves on, so the next group is counted from its own first death.
  enemyCount = 0;
  // The group of the second-to-last checkpoint is the level's last: the last checkpoint is the goal.
  if (checkpointCount() == waypointsPointer + 2) {
    // With five checkpoints this is reached at pointer 3, as 5 == 3 + 2. At pointer 2 the route
    // merely advances to 3.
    LevelComplete();
    return;
  }
  UpdateWaypoints();
  if (SoundOn(world().savedState()))
    if (engine::AudioSource* effects = Source(1)) effects->PlayOneShot(SectorClear);
}

void GameManager::UpdateWaypoints() {
  ++waypointsPointer;
  // Tested for equality, so only the step onto the end completes the level: with five checkpoints
  // 4 becomes 5 and completes, while a further call makes it 6 and does not.
  if (waypointsPointer == checkpointCount()) {
    LevelComplete();
    return;
  }
  // Past the end (after a completion) there is nothing to switch on.
  SwitchObject(Checkpoint(waypointsPointer), true);
}

bool GameManager::checkLastPoint() const { return checkpointCount() == waypointsPointer + 1; }

void GameManager::PlayInPositionClip() {
  // A checkpoint trigger calls this before it advances the route, so the test sees the pointer as
  // it was on entry.
  if (!SoundOn(world().savedState()) || checkLastPoint()) return;
  if (engine::AudioSource* effects = Source(1)) effects->PlayOneShot(inPositionClip);
}

// ---------------------------------------------------------------- slow motion

void GameManager::EnemyKillEffect() { StartCoroutine(DeathEffectWait()); }

engine::Routine GameManager::DeathEffectWait() {
  Time::SetTimeScale(0.3);
  // Real time, because one game second at scale 0.3 would last more than three real ones.
  co_await engine::WaitSecondsRealtime(1);
  float i = 0.2f;
  co_await engine::NextFrame();
  for (;;) {
    Time::SetTimeScale(i);
    // The delta is game time and so shrinks with the scale: the ramp starts slowly and speeds up.
    // A real frame of 0.02 s at scale 0.5 counts as 0.01 and adds 0.02.
    i += 2 * float(Time::deltaTime());
    if (!(i < 1)) break;
    co_await engine::NextFrame();
  }
  // The loop leaves before it would set a value of 1 or more, so normal speed is restored here,
  // exactly.
  Time::SetTimeScale(1);
}

}  // namespace level
