/*
 * Splits a claim into two steps: RewardAddBtnAction pays the cash and opens the congratulations,
 * and OK stores the claim time and the next day. Start paints the day buttons from the same saved
 * counter. Both Start and OK read it through claimedDays, so a value outside the cycle acts as day
 * 0 in either place.
 */
#include "frontend/DailyRewardController.h"

#include "core/GameObject.h"
#include "core/Log.h"
#include "core/World.h"
#include "frontend/MainMenuController.h"
#include "level/SavedKeys.h"
#include "level/SysStringCodec.h"
#include "storage/SavedState.h"
#include "ui/Button.h"

namespace frontend {

namespace keys = level::keys;
using engine::GameObject;

namespace {
void Show(GameObject* object, bool on) {
  if (object) object->SetActive(on);
}
}  // namespace

int DailyRewardController::claimedDays() const {
  const int d = world().savedState().GetInt(keys::ClaimedDays, 0);
  return d >= 0 && d < kDays ? d : 0;
}

void DailyRewardController::Start() {
  const int stored = world().savedState().GetInt(keys::ClaimedDays, 0);
  const int d = claimedDays();
  // Outside the cycle no day would be claimable and the panel has no other way out; the key is
  // rewritten only by the next confirmed claim.
  if (d != stored)
    engine::Log::Warningf("Saved \"{}\" = {} is outside the days 0 to {}; day 0 is offered", keys::ClaimedDays, stored,
                          kDays - 1);
  // With d = 3, days 0 to 2 look claimed, day 3 can be tapped and days 4 to 6 show neither look.
  // Claim and Claimed need an entry for each button.
  for (size_t i = 0; i < DailyRewardBtns.size(); ++i) {
    GameObject* claim = Claim[i].get();
    GameObject* claimed = Claimed[i].get();
    engine::Button* button = DailyRewardBtns[i].get();
    const int day = int(i);
    Show(claimed, day < d);
    Show(claim, day == d);
    if (button) button->interactable = day == d;
  }
}

void DailyRewardController::RewardAddBtnAction(int reward) {
  engine::World& w = world();
  if (MainMenuController* menu = MainMenuController::Statics(w).instance) menu->ClickEffect();
  level::AddSaturating(w.savedState(), keys::TotalCash, reward);
  Show(CongratulationsPanel.get(), true);
}

void DailyRewardController::OK() {
  engine::World& w = world();
  engine::SavedState& saved = w.savedState();
  saved.SetString(keys::SysString, level::SysStringCodec::EncodeNow(w.deviceClock()));
  // From day 6, next is 7 and 0 is stored; a stored 9 reads as day 0, so 1 is stored.
  const int next = claimedDays() + 1;
  saved.SetInt(keys::ClaimedDays, next == kDays ? 0 : next);
  // Without a menu instance the claim is still saved and the panel still closes; only the steps on
  // the menu are skipped.
  MainMenuController* menu = MainMenuController::Statics(w).instance;
  if (menu) menu->ClickEffect();
  Show(CongratulationsPanel.get(), false);
  gameObject().SetActive(false);
  if (menu) {
    Show(menu->MainMenuPanel.get(), true);
    menu->UpdateCashTexts();
  }
}

}  // namespace frontend
