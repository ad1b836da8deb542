// The level manager's end sequences: completion (stars, unlocks, reward) and failure (panel, gun warning).
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "core/GameObject.h"
#include "core/Log.h"
#include "core/World.h"
#include "level/CountUpText.h"
#include "level/GameManager.h"
#include "level/GunWarning.h"
#include "level/SavedKeys.h"
#include "level/SavedLevelsUnlocked.h"
#include "level/SoundSettings.h"
#include "level/SwitchObject.h"
#include "presentation/Animator.h"
#include "presentation/AudioSource.h"
#include "shooter/CharacterHealth.h"
#include "storage/SavedState.h"
#include "ui/Image.h"
#include "ui/Text.h"
#include "ui/Toggle.h"

namespace level {
namespace {

// Shown in a missed star's text.
constexpr std::string_view kMissedStar = "X";

// Pins a 64-bit sum to the nearest int limit, so an oversized reward never wraps to a negative
// payout.
int ClampToInt(int64_t v) {
  return int(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Accepts a null text and a text whose object has no Animator; both are passed over silently.
void EnableAnimatorOf(engine::Text* text) {
  if (!text) return;
  if (auto* animator = text->GetComponent<engine::Animator>()) animator->SetEnabled(true);
}

// The whole result of a completed level in one batch, written as soon as the stars are decided: leaving
// the level, or a crash, while the panel counts the reward up then loses none of it.
void SaveLevelResult(engine::SavedState& saved, int chapter, int levelNo, int levelCount, int stars, int paid) {
  engine::SavedStateBatch batch(saved);
  if (chapter >= 0) {
    // Only completing the highest unlocked level unlocks one more; replays unlock nothing.
    const int open = SavedLevelsUnlocked(saved, chapter, levelCount);
    if (int64_t(levelNo) + 1 == open) saved.SetInt(LevelsUnlockedKey(chapter), open + 1);
    const std::string record = StarsKey(levelNo, chapter);
    if (saved.GetInt(record, 0) < stars) saved.SetInt(record, stars);
  } else {
    engine::Log::Errorf("Saved \"{}\" = {} names no chapter; the unlock and the stars record are not written",
                        keys::Chapter, chapter);
  }
  if (levelNo == 4 && chapter == 0) saved.SetInt(keys::ChapterUnlocked, 2);
  AddSaturating(saved, keys::TotalCash, paid);
  saved.SetInt(keys::FirstTime, 1);
}

}  // namespace

bool GameManager::EndLevel(LevelEnd how) {
  const char* names[] = {"", "completed", "failed"};
  if (levelEnd_ != LevelEnd::None) {
    // A bomber of an earlier group going off after the win, say, must not fail a won level.
    engine::Log::Warningf("Level {} already {}; ignoring that it {} as well", Statics(world()).levelNo,
                          names[int(levelEnd_)], names[int(how)]);
    return false;
  }
  levelEnd_ = how;
  // The health that earned the stars, or the death, is the player's last.
  if (engine::GameObject* player = currentPlayer.get())
    if (auto* health = player->GetComponent<shooter::CharacterHealth>()) health->TakesDamage = false;
  return true;
}

void GameManager::LevelComplete() {
  if (!EndLevel(LevelEnd::Completed)) return;
  Statics(world()).isAim = false;
  StartCoroutine(LevelCompleteWait());
}

void GameManager::LevelFail() {
  if (!EndLevel(LevelEnd::Failed)) return;
  Statics(world()).isAim = false;
  StartCoroutine(LevelFailWait());
}

void GameManager::PlayEndMusic() {
  if (!MusicOn(world().savedState())) return;
  // Source 0 carries the music and source 1 the one-shot effects, so the end music replaces the
  // clip on its source without cutting the completion sound.
  if (engine::AudioSource* music = Source(0)) {
    music->clip = MissionCompFailBGClip;
    music->Play();
  }
}

engine::Routine GameManager::LevelCompleteWait() {
  engine::SavedState& saved = world().savedState();
  PlayEndMusic();
  if (SoundOn(saved) && MissionCompleteClip)
    if (engine::AudioSource* effects = Source(1)) effects->PlayOneShot(MissionCompleteClip);

  co_await engine::WaitSeconds(0.5);

  SwitchObject(MissionCompleteStartTag.get(), true);
  const int chapter = saved.GetInt(keys::Chapter, 0);
  const int levelNo = Statics(world()).levelNo;
  SendLevelEvent(chapter, "LevelComplete");

  auto* health = currentPlayer ? currentPlayer->GetComponent<shooter::CharacterHealth>() : nullptr;
  const bool inTime = levelNo >= 0 && levelNo < int(LevelTimeForStar3.size()) &&
                      gameplayTime <= float(LevelTimeForStar3[size_t(levelNo)]);
  const bool earned[3] = {true, health && health->health() >= kStar2Health, inTime};
  const int stars = int(std::count(std::begin(earned), std::end(earned), true));
  const int64_t factor = int64_t(chapter) + 1;
  int64_t total = 0;
  for (size_t i = 0; i < 3; ++i)
    if (earned[i]) total += kStarRewards[i] * factor;
  const int paid = ClampToInt(total);
  SaveLevelResult(saved, chapter, levelNo, levelCount(), stars, paid);

  co_await engine::WaitSeconds(3);

  // The panel only shows the result saved above.
  SwitchObject(MissionCompleteStartTag.get(), false);
  SwitchObject(MissionCompPanel.get(), true);
  for (size_t i = 0; i < 3; ++i) {
    engine::ObjectRef<engine::Text> text = i < RewardTexts.size() ? RewardTexts[i].get() : nullptr;
    if (earned[i]) {
      if (i < Stars.size()) SwitchObjectOf(Stars[i].get(), true);
      if (i < ObjectiveToggles.size())
        if (engine::Toggle* toggle = ObjectiveToggles[i].get()) toggle->SetIsOn(true);
      EnableAnimatorOf(text.get());
      // The per-star texts show the base reward in every chapter; only the total is multiplied.
      co_await CountUpText(text, kStarRewards[i]);
    } else if (text) {
      text->color = engine::Color::Red();
      text->text = std::string(kMissedStar);
    }
  }
  EnableAnimatorOf(TotalReward.get());
  co_await CountUpText(TotalReward, paid);
  rewardCounted_ = true;
}

// The gun warning is decided and switched on at once; the fail tag follows after 0.5 seconds, and
// the panel replaces it 2 seconds later.
engine::Routine GameManager::LevelFailWait() {
  engine::SavedState& saved = world().savedState();
  PlayEndMusic();
  const int chapter = saved.GetInt(keys::Chapter, 0);
  SendLevelEvent(chapter, "LevelFail");
  if (NeedsGunWarning(saved, chapter, Statics(world()).levelNo)) SwitchObject(GunWarningTextObj.get(), true);

  co_await engine::WaitSeconds(0.5);
  SwitchObject(MissionFailStartTag.get(), true);
  co_await engine::WaitSeconds(2);
  SwitchObject(MissionFailStartTag.get(), false);
  SwitchObject(MissionFailPanel.get(), true);
}

}  // namespace level
