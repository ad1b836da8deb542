/*
 * Decides at launch whether the privacy notice is needed. Without the saved key the flow stops at
 * the notice until OK is called; both routes then leave through GoToMainMenu.
 */
#include "frontend/StartUpController.h"

#include "core/GameObject.h"
#include "core/World.h"
#include "level/SavedKeys.h"
#include "scene/SceneManager.h"
#include "storage/SavedState.h"

namespace frontend {

void StartUpController::Start() {
  // Only the key's existence counts, whatever it holds.
  if (!world().savedState().HasKey(level::keys::PrivacyChecked)) {
    if (PrivacypolicyPanel) PrivacypolicyPanel->SetActive(true);
    return;
  }
  GoToMainMenu();
}

void StartUpController::OK() {
  // Saved before leaving, so that the next launch finds the key and skips the notice.
  world().savedState().SetInt(level::keys::PrivacyChecked, 1);
  GoToMainMenu();
}

void StartUpController::GoToMainMenu() {
  if (PrivacypolicyPanel) PrivacypolicyPanel->SetActive(false);
  if (LoadingScreen) LoadingScreen->SetActive(true);
  engine::SceneManager::Of(world()).LoadScene(kMainMenuScene);
}

}  // namespace frontend
