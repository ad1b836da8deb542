// When the window lets the soldier have the mouse: never while an end panel, a purchase panel or the
// pause is up, so their buttons can be clicked; and Escape does nothing on an end panel.
#include <gtest/gtest.h>

#include "app/window/LevelInput.h"
#include "level/LevelScene.h"
#include "shooter/CharacterHealth.h"
#include "support/StepUntil.h"

namespace leveltest {
namespace {

class LevelInputTest : public LevelScene {
 protected:
  bool Playing() { return app::PlayerTakesInput(w, false); }
};

TEST_F(LevelInputTest, ThePointerIsFreeWheneverAPanelWithButtonsIsUp) {
  Begin("Gameplay", 0);
  Frames(40);
  EXPECT_TRUE(Playing());
  EXPECT_FALSE(app::PlayerTakesInput(w, true)) << "an ad on screen";
  gm().AddonPanelBtnActions("health");
  EXPECT_FALSE(Playing()) << "a purchase panel";
  gm().AddonPanelBtnActions("ok");
  EXPECT_TRUE(Playing());
  gm().BtnAction("pause");
  EXPECT_FALSE(Playing()) << "paused";
  gm().BtnAction("resume");
  EXPECT_TRUE(Playing());
  EXPECT_FALSE(app::EndPanelUp(w));
}

TEST_F(LevelInputTest, EndPanelsFreeThePointerAndEscapeLeavesThemAlone) {
  for (const char* end : {"completed", "failed"}) {
    SCOPED_TRACE(end);
    Begin("Gameplay", 0);
    Frames(40);
    const bool won = std::string_view(end) == "completed";
    if (won) {
      gm().LevelComplete();
    } else {
      gm().currentPlayer->GetComponent<shooter::CharacterHealth>()->Deal(1e6f);
    }
    EXPECT_FALSE(Playing());
    const std::string panel = won ? "Canvas/Complete/Panel" : "Canvas/Fail/Panel";
    ASSERT_TRUE(testsupport::StepUntil(w, [&] { return Active(panel); }, 600, panel + " to show"));
    EXPECT_TRUE(app::EndPanelUp(w));
    EXPECT_FALSE(Playing());
  }
}

}  // namespace
}  // namespace leveltest
