// The packaged levels' end panels as a player sees them on the screens the game runs on: no two of a
// panel's buttons overlap, every button is on the screen and reached by a click at its centre, the
// star conditions' labels stand beside their tick boxes, and the failed panel says what happened.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/PackagedWorld.h"
#include "app/layout/LayoutCheck.h"
#include "core/GameObject.h"
#include "core/World.h"
#include "level/GameManager.h"
#include "scene/SceneManager.h"
#include "scene/TypeRegistry.h"
#include "shooter/CharacterHealth.h"
#include "storage/SavedState.h"
#include "support/StepUntil.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui/UiInput.h"
#include "ui/UiPicker.h"

namespace {

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class PackagedEndPanels : public ::testing::TestWithParam<bool> {
 protected:
  PackagedEndPanels() { apptest::UsePackagedAssets(w); }
  /// Plays level 0 of the first chapter past its objective and ends it; the end panel's path.
  std::string EndTheLevel(bool won) {
    level::GameManager* m = apptest::StartPackagedLevel(w, "GameplayChapter01");
    if (!m) return {};
    if (won) {
      m->LevelComplete();
    } else {
      m->currentPlayer->GetComponent<shooter::CharacterHealth>()->Deal(1e6f);
    }
    const std::string panel = won ? "Canvas/Complete/Panel" : "Canvas/Fail/Panel";
    EXPECT_TRUE(testsupport::StepUntil(
        w, [&] { auto* go = w.FindByPath(panel); return go && go->activeInHierarchy(); }, 1000, panel, 1.0 / 60));
    return panel;
  }
  engine::World w;
};

TEST_P(PackagedEndPanels, ButtonsStandApartOnEveryScreenAndEachIsReachable) {
  const bool won = GetParam();
  const std::string panel = EndTheLevel(won);
  ASSERT_FALSE(panel.empty());
  std::vector<engine::Button*> buttons;
  // Also the buttons shown only at times (the 2X offer needs a video ready): the layout holds for all.
  for (engine::Button* b : w.FindObjectsOfType<engine::Button>(true))
    if (b->gameObject().path().starts_with(panel + "/")) buttons.push_back(b);
  ASSERT_GE(buttons.size(), won ? 4u : 2u);
  for (const app::LayoutScreen& screen : app::kLayoutScreens) {
    SCOPED_TRACE(screen.name);
    const engine::Rect view{0, 0, float(screen.width), float(screen.height)};
    engine::UiScreen::Of(w).view = view;
    std::vector<engine::Rect> rects;
    for (engine::Button* b : buttons) {
      engine::Rect r;
      ASSERT_TRUE(engine::WidgetRect(b->gameObject(), view, r));
      EXPECT_TRUE(view.Contains(r.center())) << b->gameObject().path() << " off the screen";
      if (b->gameObject().activeInHierarchy()) {
        EXPECT_EQ(engine::PickAt(w, view, r.center()).widget, b) << b->gameObject().path() << " not reached";
      }
      rects.push_back(r);
    }
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j)
        EXPECT_FALSE(Overlap(rects[i], rects[j]))
            << buttons[i]->gameObject().path() << " overlaps " << buttons[j]->gameObject().path();
  }
}

INSTANTIATE_TEST_SUITE_P(Ends, PackagedEndPanels, ::testing::Values(true, false),
                         [](const auto& caseInfo) { return caseInfo.param ? "Complete" : "Failed"; });

TEST_F(PackagedEndPanels, TheStarConditionsReadBesideTheirBoxes) {
  const std::string panel = EndTheLevel(true);
  ASSERT_FALSE(panel.empty());
  const engine::Rect view{0, 0, 1280, 720};
  for (int i = 0; i < 3; ++i) {
    const std::string check = panel + "/Check" + std::to_string(i);
    engine::GameObject* labelObject = w.FindByPath(check + "/Label");
    ASSERT_NE(labelObject, nullptr) << check;
    engine::Rect box, label;
    ASSERT_TRUE(engine::WidgetRect(*w.FindByPath(check), view, box));
    ASSERT_TRUE(engine::WidgetRect(*labelObject, view, label));
    EXPECT_FALSE(Overlap(box, label)) << check << ": the label is drawn inside its tick box";
    const engine::Text& text = *labelObject->GetComponent<engine::Text>();
    const engine::Canvas* canvas = labelObject->GetComponent<engine::RectTransform>()->canvas();
    ASSERT_NE(canvas, nullptr);
    // DejaVu Sans averages little over half an em a character: a box this wide holds the line.
    EXPECT_GE(label.width, 0.6f * float(text.text.size()) * float(text.fontSize) * canvas->ScaleFactor(view.size()))
        << text.text;
  }
}

TEST_F(PackagedEndPanels, TheFailedPanelSaysWhatHappened) {
  const std::string panel = EndTheLevel(false);
  ASSERT_FALSE(panel.empty());
  engine::GameObject* title = w.FindByPath(panel + "/Title");
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(title->activeInHierarchy());
  EXPECT_EQ(title->GetComponent<engine::Text>()->text, "MISSION FAILED");
}

}  // namespace
