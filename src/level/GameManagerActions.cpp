// The level manager's in-level actions: the pause and end-panel buttons, the supplies with their use,
// purchase and rewarded offers, the confirmation message, the auto-shoot toggle and the level's ad requests.
#include <string>
#include <utility>

#include "core/GameObject.h"
#include "core/Time.h"
#include "core/World.h"
#include "device/Device.h"
#include "level/FightStats.h"
#include "level/GameManager.h"
#include "level/MainMenuReturn.h"
#include "level/SavedKeys.h"
#include "level/SoundSettings.h"
#include "level/SwitchObject.h"
#include "mediation/KorvaneAdsMediation.h"
#include "mediation/NetworkType.h"
#include "presentation/AudioSource.h"
#include "scene/SceneManager.h"
#include "shooter/CharacterHealth.h"
#include "shooter/CharacterWeapons.h"
#include "shooter/Gun.h"
#include "storage/SavedState.h"
#include "ui/Text.h"
#include "ui/Toggle.h"

namespace level {
namespace {

using Korvane::KorvaneAdsMediation;

// The scene id every request of a level passes.
constexpr int kLevelScreen = int(Korvane::Base::NetworkType::SceneName::LevelSelection);
constexpr const char* kMainMenu = "MainMenu";

KorvaneAdsMediation* Ads(engine::World& world) { return KorvaneAdsMediation::Instance(world); }

// A supply's stock, its use and offer controls and its count text, refreshed together.
void RefreshSupply(engine::SavedState& saved, std::string_view key, engine::GameObject* use, engine::GameObject* offer,
                   engine::Text* count) {
  const int stock = saved.GetInt(key, 0);
  if (stock <= 0) {
    saved.SetInt(key, 0);
    SwitchObject(offer, true);
    SwitchObject(use, false);
    return;
  }
  SwitchObject(offer, false);
  SwitchObject(use, true);
  if (count) count->text = std::to_string(stock);
}

}  // namespace

// ---------------------------------------------------------------- ads at set-up

void GameManager::SetUpAds() {
  // Nothing is done with a result: an ad that does not come is no business of the level.
  if (KorvaneAdsMediation* ads = Ads(world())) {
    ads->LoadAds();
    ads->HideBanner();
    ads->ShowBanner(kLevelScreen);
  }
}

// ---------------------------------------------------------------- buttons

void GameManager::BtnAction(std::string name) {
  ClickEffect();
  engine::World& w = world();
  StaticFields& statics = Statics(w);
  if (name == "pause") {
    statics.isAim = false;
    engine::Time::SetTimeScale(0);
    SwitchObject(PausePanel.get(), true);
    // No interstitial before the player has completed a level.
    if (w.savedState().GetInt(keys::FirstTime, 0) == 1)
      if (KorvaneAdsMediation* ads = Ads(w)) ads->ShowInterstitialAd(kLevelScreen);
  } else if (name == "resume") {
    engine::Time::SetTimeScale(1);
    statics.isAim = true;
    SwitchObject(PausePanel.get(), false);
  } else if (name == "restart") {
    engine::Time::SetTimeScale(1);
    engine::SceneManager::Of(w).ReloadActiveScene();
  } else if (name == "home") {
    LeaveForMainMenu(false);
  } else if (name == "next") {
    LeaveForMainMenu(true);
  } else if (name == "rateus") {
    w.savedState().SetInt(keys::Rated, 1);
    SwitchObject(RateUsPanel.get(), false);
  } else if (name == "later") {
    SwitchObject(RateUsPanel.get(), false);
  }
}

void GameManager::LeaveForMainMenu(bool next) {
  engine::World& w = world();
  engine::Time::SetTimeScale(1);
  if (next) {
    // Past the last level too: the main menu's level selection decides what is played.
    StaticFields& statics = Statics(w);
    statics.levelNo += 1;
    w.savedState().SetInt(keys::LevelNo, statics.levelNo);
  }
  if (KorvaneAdsMediation* ads = Ads(w)) {
    ads->ShowInterstitialAd(kLevelScreen);
    ads->HideBanner();
  }
  if (next) MainMenuReturn::Of(w).fromGameplay = true;
  engine::SceneManager::Of(w).LoadScene(kMainMenu);
}

// ---------------------------------------------------------------- purchase panels

void GameManager::AddonPanelBtnActions(std::string name) {
  ClickEffect();
  engine::World& w = world();
  engine::SavedState& saved = w.savedState();
  StaticFields& statics = Statics(w);
  // A cash purchase only needs the balance: it is compared, never deducted.
  auto canPay = [&saved] { return saved.GetInt(keys::TotalCash, 0) >= kSupplyPrice; };
  if (name == "ammo" || name == "health" || name == "grenade") {
    statics.isAim = false;
    SwitchObject((name == "ammo" ? AmmoAddonPanel : name == "health" ? HealthAddonPanel : GrenadeAddonPanel).get(), true);
  } else if (name == "ok") {
    statics.isAim = true;
    SwitchObject(AmmoAddonPanel.get(), false);
    SwitchObject(HealthAddonPanel.get(), false);
    SwitchObject(GrenadeAddonPanel.get(), false);
  } else if (name == "ammoBuy") {
    if (levelEnd_ != LevelEnd::None) return;
    statics.isAim = true;
    if (!canPay()) return;
    SwitchObject(AmmoAddonPanel.get(), false);
    ShowMessage("Ammo Added");
    if (shooter::Gun* gun = PlayerGun()) {
      gun->AddSpareBullets(kRefillBullets);
      ++FightStats::Of(w).player.ammoRefills;
    }
    UpdateAdons();
  } else if (name == "healthBuy") {
    if (levelEnd_ != LevelEnd::None) return;
    statics.isAim = true;
    if (!canPay()) return;
    SwitchObject(HealthAddonPanel.get(), false);
    ShowMessage("Health Added");
    SetPlayerHealth(kKitHealth);
    ++FightStats::Of(w).player.healthKits;
    UpdateAdons();
  } else if (name == "grenadeBuy") {
    statics.isAim = true;
    if (!canPay()) return;
    SwitchObject(GrenadeAddonPanel.get(), false);
    ShowMessage("Grenade Added");
    AddSaturating(saved, keys::Grenades, 1);
    UpdateAdons();
  }
}

// ---------------------------------------------------------------- supplies

shooter::Gun* GameManager::PlayerGun() const {
  const engine::GameObject* player = currentPlayer.get();
  return player ? shooter::CharacterWeapons::GunInRightHand(*player) : nullptr;
}

void GameManager::SetPlayerHealth(float value) {
  engine::GameObject* player = currentPlayer.get();
  if (auto* health = player ? player->GetComponent<shooter::CharacterHealth>() : nullptr) health->SetHealth(value);
}

void GameManager::Grenade() {
  if (levelEnd_ != LevelEnd::None) return;
  // The kit's throw does not look at the stock: a stock of 0 goes to -1 here and the refresh writes 0.
  AddSaturating(world().savedState(), keys::Grenades, -1);
  UpdateAdons();
}

void GameManager::ReFillHealth() {
  // Once the level has ended a kit would only refill a dead or finished soldier, and be spent for good.
  if (levelEnd_ != LevelEnd::None) return;
  SetPlayerHealth(kKitHealth);
  ++FightStats::Of(world()).player.healthKits;
  AddSaturating(world().savedState(), keys::HealthKits, -1);
  UpdateAdons();
}

void GameManager::ReFillAmmo() {
  if (levelEnd_ != LevelEnd::None) return;
  shooter::Gun* gun = PlayerGun();
  if (!gun) return;  // no gun in the hand: nothing added, nothing used
  gun->AddSpareBullets(kRefillBullets);
  ++FightStats::Of(world()).player.ammoRefills;
  AddSaturating(world().savedState(), keys::AmmoRefill, -1);
  UpdateAdons();
}

void GameManager::UpdateAdons() {
  engine::SavedState& saved = world().savedState();
  RefreshSupply(saved, keys::Grenades, GrenadeBtn.get(), GrenadeRewarded.get(), GrenadeCountText.get());
  RefreshSupply(saved, keys::AmmoRefill, AmmoRefillBtn.get(), AmmoRefillRewarded.get(), AmmoRefillText.get());
  RefreshSupply(saved, keys::HealthKits, HealthKitBtn.get(), HealthRewarded.get(), HealthKitCountText.get());
}

// ---------------------------------------------------------------- rewarded offers

void GameManager::ShowRewarded(std::string temp) {
  engine::World& w = world();
  if (!w.device().internetReachable()) return;
  option = std::move(temp);
  KorvaneAdsMediation* ads = Ads(w);
  if (!ads) return;
  // One subscription per request: a video not watched leaves its subscription for the next completion.
  ads->OnRewardedAdCompleted.Add(this, &GameManager::onRewardedVideoCompleted);
  ads->LoadAds();
  ads->ShowRewardedAd(kLevelScreen);
}

void GameManager::onRewardedVideoCompleted() {
  engine::World& w = world();
  engine::SavedState& saved = w.savedState();
  Statics(w).isAim = true;
  if (option == "2x") {
    AddSaturating(saved, keys::TotalCash, k2XReward);
    SwitchObject(rewardedBtn2X.get(), false);
  } else if (option == "ammo") {
    AddSaturating(saved, keys::AmmoRefill, 1);
    UpdateAdons();
    SwitchObject(AmmoAddonPanel.get(), false);
    ShowMessage("Ammo Added");
  } else if (option == "health") {
    AddSaturating(saved, keys::HealthKits, 1);
    UpdateAdons();
    ShowMessage("Health Added");
  } else if (option == "grenade") {
    AddSaturating(saved, keys::Grenades, 1);
    UpdateAdons();
    ShowMessage("Grenade Added");
  }
  if (KorvaneAdsMediation* ads = Ads(w)) ads->OnRewardedAdCompleted.Remove(this, &GameManager::onRewardedVideoCompleted);
}

// ---------------------------------------------------------------- message, click, auto-shoot

engine::Routine GameManager::MessageShowWait(std::string msg) {
  engine::ObjectRef<engine::Text> text = MessageText.get();
  if (!text) co_return;
  // Off and on again, so whatever the scene plays when the message shows plays again.
  SwitchObjectOf(text.get(), false);
  if (text) SwitchObjectOf(text.get(), true);
  if (!text) co_return;
  text->text = std::move(msg);
  co_await engine::WaitSeconds(kMessageSeconds);
  // A later message keeps its text only until this one's time is up.
  if (text) text->text.clear();
}

void GameManager::ClickEffect() {
  engine::AudioSource* effects = Source(1);
  if (Click && effects && SoundOn(world().savedState())) effects->PlayOneShot(Click);
}

void GameManager::ShootToggle(bool toggle) { world().savedState().SetInt(keys::AutoShoot, toggle ? 1 : 0); }

void GameManager::ChechShootToggle() {
  if (engine::Toggle* toggle = AutoShootToggle.get()) toggle->SetIsOn(world().savedState().GetInt(keys::AutoShoot, 0) == 1);
}

}  // namespace level
