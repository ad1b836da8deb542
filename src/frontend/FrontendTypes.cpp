/*
 * Ties the names of the menu behaviours, their fields and their callable methods to the C++
 * classes and members behind them. Each type is registered in one chain that lists its members and
 * ends by attaching a check function for that type. The two selection panels have a common base
 * class, so a generic lambda adds the members they share and each panel adds its own beforehand.
 * The names are plain strings: renaming a C++ member does not change the name it is registered
 * under, and anything that refers to it by name depends on that string.
 */
#include "frontend/FrontendTypes.h"

#include "frontend/ChapterSelectionController.h"
#include "frontend/DailyRewardController.h"
#include "frontend/EpisodeSelectionController.h"
#include "frontend/GunSelectionController.h"
#include "frontend/LoadingLevelController.h"
#include "frontend/MainMenuController.h"
#include "frontend/MenuChecks.h"
#include "frontend/PlayerSelectionController.h"
#include "frontend/SelectedGunShow.h"
#include "frontend/ShareApp.h"
#include "frontend/StartUpController.h"
#include "scene/TypeRegistry.h"
// The field readers of the widget references need the complete types.
#include "presentation/AudioSource.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace frontend {

// Only members listed here are registered by name. Overrides such as Start and OnEnable are left
// out, as are plain C++ helpers such as DailyRewardController::claimedDays. A new field or
// bindable method therefore needs a line here as well as its declaration in the class.
void RegisterFrontendTypes(engine::TypeRegistry& registry) {
  // The method name OK is also used by the daily reward and selection panels. Each registration is
  // made on its own type's builder, so the same string leads to a different class's method in
  // each.
  registry.Register<StartUpController>("StartUpController")
      .Field("PrivacypolicyPanel", &StartUpController::PrivacypolicyPanel)
      .Field("LoadingScreen", &StartUpController::LoadingScreen)
      .Method("OK", &StartUpController::OK)
      .Validate(CheckStartUp);

  // These methods serve two kinds of caller: ClickEffect, for example, is registered by name here
  // and is also called directly from EpisodeSelectionController::EpisodeSelect. A change to its
  // parameters has to suit both.
  registry.Register<MainMenuController>("MainMenuController")
      .Field("MainMenuPanel", &MainMenuController::MainMenuPanel)
      .Field("PlayerSelectionPanel", &MainMenuController::PlayerSelectionPanel)
      .Field("GunsSelectionPanel", &MainMenuController::GunsSelectionPanel)
      .Field("ChapterSelectionPanel", &MainMenuController::ChapterSelectionPanel)
      .Field("EpisodeSelectionPanel", &MainMenuController::EpisodeSelectionPanel)
      .Field("SettingsPanel", &MainMenuController::SettingsPanel)
      .Field("ExitPanel", &MainMenuController::ExitPanel)
      .Field("DailyRewardPanel", &MainMenuController::DailyRewardPanel)
      .Field("MainMenuPlayers", &MainMenuController::MainMenuPlayers)
      .Field("SoundToggle", &MainMenuController::SoundToggle)
      .Field("MusicToggle", &MainMenuController::MusicToggle)
      .Field("MoreGamesURL", &MainMenuController::MoreGamesURL)
      .Field("RateUsURL", &MainMenuController::RateUsURL)
      .Field("PrivacyPolicyURL", &MainMenuController::PrivacyPolicyURL)
      .Field("Click", &MainMenuController::Click)
      .Field("TotalCashTexts", &MainMenuController::TotalCashTexts)
      .Method("MainMenuBtnAction", &MainMenuController::MainMenuBtnAction)
      .Method("ExitBtnAction", &MainMenuController::ExitBtnAction)
      .Method("PlayerSelectionBtnAction", &MainMenuController::PlayerSelectionBtnAction)
      .Method("GunSelectionBtnAction", &MainMenuController::GunSelectionBtnAction)
      .Method("ChapterSelectionBtnAction", &MainMenuController::ChapterSelectionBtnAction)
      .Method("BackBtnAction", &MainMenuController::BackBtnAction)
      .Method("SoundToggleFunction", &MainMenuController::SoundToggleFunction)
      .Method("MusicToggleFunction", &MainMenuController::MusicToggleFunction)
      .Method("CheckToggleSound", &MainMenuController::CheckToggleSound)
      .Method("CheckToggleMusic", &MainMenuController::CheckToggleMusic)
      .Method("UpdateCashTexts", &MainMenuController::UpdateCashTexts)
      .Method("ClickEffect", &MainMenuController::ClickEffect)
      .Validate(CheckMainMenu);

  // ChapterBtnAction is the only method of this type offered by name; everything else listed is a
  // field.
  registry.Register<ChapterSelectionController>("ChapterSelectionController")
      .Field("ChapterTotalEpisodes", &ChapterSelectionController::ChapterTotalEpisodes)
      .Field("ChapterImageProgress", &ChapterSelectionController::ChapterImageProgress)
      .Field("ChapterTextProgress", &ChapterSelectionController::ChapterTextProgress)
      .Field("ChaptersBtn", &ChapterSelectionController::ChaptersBtn)
      .Field("Locks", &ChapterSelectionController::Locks)
      .Method("ChapterBtnAction", &ChapterSelectionController::ChapterBtnAction)
      .Validate(CheckChapterSelection);

  // The two chapters have separate fields, not one nested list. A third chapter would need new
  // members in the class, new lines here, another case in OnEnable, which now accepts only 0 and
  // 1, and an entry in kGameplayScenes.
  registry.Register<EpisodeSelectionController>("EpisodeSelectionController")
      .Field("Episodes", &EpisodeSelectionController::Episodes)
      .Field("Episode01Btns", &EpisodeSelectionController::Episode01Btns)
      .Field("Episode02Btns", &EpisodeSelectionController::Episode02Btns)
      .Field("Episode01Locks", &EpisodeSelectionController::Episode01Locks)
      .Field("Episode02Locks", &EpisodeSelectionController::Episode02Locks)
      .Field("Chapter01Stars", &EpisodeSelectionController::Chapter01Stars)
      .Field("Chapter02Stars", &EpisodeSelectionController::Chapter02Stars)
      .Method("EpisodeSelect", &EpisodeSelectionController::EpisodeSelect)
      .Validate(CheckEpisodeSelection);

  // LoadLevel takes the scene name as its argument. EpisodeSelect calls it directly with the name
  // from GameplaySceneOf, so registration by name is an additional way in.
  registry.Register<LoadingLevelController>("LoadingLevelController")
      .Field("LoadingImage", &LoadingLevelController::LoadingImage)
      .Field("TabToContinueBtn", &LoadingLevelController::TabToContinueBtn)
      .Field("LoadingText", &LoadingLevelController::LoadingText)
      .Method("LoadLevel", &LoadingLevelController::LoadLevel)
      .Method("TapToContinue", &LoadingLevelController::TapToContinue)
      .Validate(CheckLoadingLevel);

  // No field holds the reward amounts: each day's button passes its own amount as the argument of
  // RewardAddBtnAction, so the sums belong to the button bindings.
  registry.Register<DailyRewardController>("DailyRewardController")
      .Field("DailyRewardBtns", &DailyRewardController::DailyRewardBtns)
      .Field("Claim", &DailyRewardController::Claim)
      .Field("Claimed", &DailyRewardController::Claimed)
      .Field("CongratulationsPanel", &DailyRewardController::CongratulationsPanel)
      .Method("RewardAddBtnAction", &DailyRewardController::RewardAddBtnAction)
      .Method("OK", &DailyRewardController::OK)
      .Validate(CheckDailyReward);

  // The twins share their stats, dialogs and controls under the same names; the per-item arrays and
  // texts are named after the panel.
  auto shared = []<class T>(engine::TypeBuilder<T>& type) -> engine::TypeBuilder<T>& {
    using P = SelectionPanelController;
    // T is deduced from the builder passed in, while the member pointers name the base class P.
    // Inherited members can be reached through a base member pointer, so one list serves both
    // panels. The last call's builder reference is returned, which lets the caller go on with
    // Validate. A member added here appears on both panels, so anything particular to one belongs
    // in that panel's own list.
    return type.Field("RangeSlider", &P::RangeSlider)
        .Field("DamageSlider", &P::DamageSlider)
        .Field("FireRateSlider", &P::FireRateSlider)
        .Field("ScopeSlider", &P::ScopeSlider)
        .Field("Range", &P::Range)
        .Field("Damage", &P::Damage)
        .Field("FireRate", &P::FireRate)
        .Field("Scope", &P::Scope)
        .Field("AreYouSurePanel", &P::AreYouSurePanel)
        .Field("NotEnoughPanel", &P::NotEnoughPanel)
        .Field("LockImage", &P::LockImage)
        .Field("BuyBtn", &P::BuyBtn)
        .Field("SelectBtn", &P::SelectBtn)
        .Field("HighLighters", &P::HighLighters)
        .Method("Buy", &P::Buy)
        .Method("BuyNow", &P::BuyNow)
        .Method("OK", &P::OK);
  };

  // The builder is kept in a variable because two statements use it: the first adds the panel's
  // own members, then shared takes it by non-const reference.
  auto player = registry.Register<PlayerSelectionController>("PlayerSelectionController");
  // PlayersBtns is the field with the buttons and PlayersBtn the method; the names differ by one
  // letter, and so do GunsBtns and GunsBtn below.
  player.Field("Players", &PlayerSelectionController::Players)
      .Field("PlayersBtns", &PlayerSelectionController::PlayersBtns)
      .Field("PlayersName", &PlayerSelectionController::PlayersName)
      .Field("PlayersPrice", &PlayerSelectionController::PlayersPrice)
      .Field("PlayerPriceText", &PlayerSelectionController::PlayerPriceText)
      .Field("PlayerNameText", &PlayerSelectionController::PlayerNameText)
      .Method("PlayersBtn", &PlayerSelectionController::PlayersBtn);
  // Adds the 14 common fields and 3 common methods to the 6 fields and 1 method above, so the type
  // ends with 20 fields and 4 methods.
  shared(player).Validate(CheckPlayerSelection);

  // The gun items have to agree with the CharacterWeapons Guns lists in the gameplay scenes, whose
  // lengths ReadCharacterGunCounts reads.
  auto gun = registry.Register<GunSelectionController>("GunSelectionController");
  gun.Field("Guns", &GunSelectionController::Guns)
      .Field("GunsBtns", &GunSelectionController::GunsBtns)
      .Field("GunsName", &GunSelectionController::GunsName)
      .Field("GunsPrice", &GunSelectionController::GunsPrice)
      .Field("GunPriceText", &GunSelectionController::GunPriceText)
      .Field("GunNameText", &GunSelectionController::GunNameText)
      .Method("GunsBtn", &GunSelectionController::GunsBtn);
  // This second use of the lambda has GunSelectionController as T, so the common members are
  // registered again under this type with the same names.
  shared(gun).Validate(CheckGunSelection);

  // This Guns is a member of SelectedGunShow itself; sharing its name with the gun panel's field
  // does not link the two lists.
  registry.Register<SelectedGunShow>("SelectedGunShow")
      .Field("Guns", &SelectedGunShow::Guns)
      .Validate(CheckSelectedGunShow);

  // These names begin in lower case, unlike the ones above, because the strings repeat the
  // members' own spelling.
  registry.Register<ShareApp>("ShareApp")
      .Field("subject", &ShareApp::subject)
      .Field("body", &ShareApp::body)
      .Method("shareText", &ShareApp::shareText)
      .Validate(CheckShareApp);
}

}  // namespace frontend
