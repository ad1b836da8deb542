#include "frontend/LoadingLevelController.h"

#include <algorithm>

#include "core/GameObject.h"
#include "core/Log.h"
#include "core/World.h"
#include "scene/SceneManager.h"

namespace frontend {

LoadingLevelController::StaticFields& LoadingLevelController::Statics(engine::World& world) {
  return world.Statics<StaticFields>();
}

bool LoadingLevelController::ReadyToContinue(float progress) {
  const double ready = std::clamp(double(progress) / 0.9, 0.0, 1.0);
  return ready >= 0.95;
}

void LoadingLevelController::Start() {
  Statics(world()).instance = this;
  if (TabToContinueBtn) TabToContinueBtn->SetActive(false);
}

void LoadingLevelController::OnDestroy() {
  StaticFields& statics = Statics(world());
  if (statics.instance == this) statics.instance = nullptr;
}

void LoadingLevelController::LoadLevel(std::string name) {
  // A second tap under the loading picture would leave the first load held for good.
  if (operations && !operations->isDone()) return;
  StartCoroutine(WaitLoaing(std::move(name)));
}

engine::Routine LoadingLevelController::WaitLoaing(std::string name) {
  if (LoadingImage) LoadingImage->SetActive(true);
  if (LoadingText) LoadingText->SetActive(true);
  operations = engine::SceneManager::Of(world()).LoadSceneAsync(name);
  operations->allowSceneActivation = false;
  // Kept by this routine: a second load started meanwhile replaces the field, not what is polled here.
  const std::shared_ptr<engine::AsyncOperation> op = operations;
  while (!op->isDone()) {
    if (ReadyToContinue(op->progress())) {
      // The control takes the line's place: "loading" beside "tap to continue" would say both at once.
      if (TabToContinueBtn) TabToContinueBtn->SetActive(true);
      if (LoadingText) LoadingText->SetActive(false);
    }
    co_await engine::NextFrame();
  }
  if (op->failed()) {
    // Nothing will replace the menu: give the level panel back instead of a picture with no way out.
    engine::Log::Errorf("Scene '{}' could not be loaded; back to level selection", name);
    if (TabToContinueBtn) TabToContinueBtn->SetActive(false);
    if (LoadingImage) LoadingImage->SetActive(false);
  }
}

void LoadingLevelController::TapToContinue() {
  if (operations) operations->allowSceneActivation = true;
}

}  // namespace frontend
