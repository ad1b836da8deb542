#include "frontend/ChapterSelectionController.h"

#include <fmt/format.h>

#include "core/GameObject.h"
#include "core/Time.h"
#include "core/World.h"
#include "level/SavedKeys.h"
#include "level/SavedLevelsUnlocked.h"
#include "storage/SavedState.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace frontend {

namespace keys = level::keys;

namespace {
// The integer part of fill × 100, held inside the int range for any stored level count.
int Percent(float fill) {
  const float p = fill * 100.0f;
  if (!(p > -2e9f)) return p != p ? 0 : -2'000'000'000;
  if (p > 2e9f) return 2'000'000'000;
  return int(p);
}
}  // namespace

std::string ChapterSelectionController::PercentText(int percent) {
  // The sign stands before the two digits, as a "00" number format puts it.
  if (percent < 0) return fmt::format("-{:02}%", -int64_t(percent));
  return fmt::format("{:02}%", percent);
}

void ChapterSelectionController::OnEnable() {
  for (size_t i = 0; i < ChapterTextProgress.size(); ++i) {
    if (engine::Text* text = ChapterTextProgress[i].get()) text->text = "00%";
    if (i < ChapterImageProgress.size())
      if (engine::Image* fill = ChapterImageProgress[i].get()) fill->SetFillAmount(0);
  }
  StartCoroutine(ChapterProgressShower(0));
  StartCoroutine(ChapterProgressShower(1));
}

engine::Routine ChapterSelectionController::ChapterProgressShower(int index) {
  const size_t i = size_t(index);
  engine::SavedState& saved = world().savedState();
  // Held by reference across the waits: a widget removed meanwhile is skipped, never touched.
  const engine::ObjectRef<engine::Text> text = ChapterTextProgress[i];
  const engine::ObjectRef<engine::Image> fill = ChapterImageProgress[i];
  const engine::ObjectRef<engine::Button> button = ChaptersBtn[i];

  if (index >= saved.GetInt(keys::ChapterUnlocked, 1)) {
    if (engine::GameObject* lock = Locks[i].get()) lock->SetActive(true);
    if (button) button->interactable = false;
    if (text)
      if (engine::Transform* display = text->transform().parent()) display->gameObject().SetActive(false);
    co_return;
  }
  if (engine::GameObject* lock = Locks[i].get()) lock->SetActive(false);
  const int unlocked = level::SavedLevelsUnlocked(saved, index, ChapterTotalEpisodes[i]);
  // Single precision throughout, so 0.4 shows as 40 and not 39.
  const float percentage = float(unlocked - int64_t(1)) / float(ChapterTotalEpisodes[i]);
  float j = 0;
  while (j <= percentage) {
    co_await engine::NextFrame();
    if (text) text->text = PercentText(Percent(j));
    if (fill) fill->SetFillAmount(j);
    const float next = j + float(engine::Time::deltaTime());
    // Far past any real level count a frame's step no longer moves the count: it ends there.
    if (next == j && engine::Time::deltaTime() > 0) break;
    j = next;
  }
  if (text) text->text = PercentText(Percent(percentage));
  if (fill) fill->SetFillAmount(percentage);
  if (button) button->interactable = true;
}

void ChapterSelectionController::ChapterBtnAction(int index) { world().savedState().SetInt(keys::Chapter, index); }

}  // namespace frontend
