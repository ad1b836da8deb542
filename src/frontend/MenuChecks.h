#pragma once
// Load-time checks of the launch screen's and the menus' scene data: every array their code indexes
// without a check of its own, and the counts that must agree with the chapters' gameplay scenes.
namespace engine {
class Validator;
}

namespace frontend {

class StartUpController;
class MainMenuController;
class ChapterSelectionController;
class EpisodeSelectionController;
class LoadingLevelController;
class DailyRewardController;
class PlayerSelectionController;
class GunSelectionController;
class SelectedGunShow;
class ShareApp;

/// Each reports every problem of its controller's data as a load error naming the field.
void CheckStartUp(const StartUpController& c, engine::Validator& v);
void CheckMainMenu(const MainMenuController& c, engine::Validator& v);
void CheckChapterSelection(const ChapterSelectionController& c, engine::Validator& v);
void CheckEpisodeSelection(const EpisodeSelectionController& c, engine::Validator& v);
void CheckLoadingLevel(const LoadingLevelController& c, engine::Validator& v);
void CheckDailyReward(const DailyRewardController& c, engine::Validator& v);
void CheckPlayerSelection(const PlayerSelectionController& c, engine::Validator& v);
void CheckGunSelection(const GunSelectionController& c, engine::Validator& v);
void CheckSelectedGunShow(const SelectedGunShow& c, engine::Validator& v);
void CheckShareApp(const ShareApp& c, engine::Validator& v);

}  // namespace frontend
