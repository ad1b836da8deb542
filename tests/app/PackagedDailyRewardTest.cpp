// The packaged main menu's daily reward as a pointer meets it: once a card is claimed, the
// congratulations cover every card until they are confirmed, so a second tap before OK pays nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/PackagedWorld.h"
#include "core/World.h"
#include "scene/SceneManager.h"
#include "scene/TypeRegistry.h"
#include "storage/SavedState.h"
#include "ui/UiInput.h"
#include "ui/UiPicker.h"

namespace {

const std::string kDaily = "Canvas/DailyRewardPanel";

TEST(PackagedDailyReward, TheCongratulationsCoverEveryCardSoADayPaysOnce) {
  const int rewards[7] = {100, 200, 300, 400, 500, 750, 1000};
  for (const engine::Rect view : {engine::Rect{0, 0, 1280, 720}, engine::Rect{0, 0, 1920, 1080}}) {
    for (int day = 0; day < 7; ++day) {
      SCOPED_TRACE("day " + std::to_string(day) + " on a " + std::to_string(int(view.width)) + " wide screen");
      engine::World w;
      apptest::UsePackagedAssets(w);
      w.savedState().SetInt("PrivacyChecked", 1);
      w.savedState().SetInt("ClaimedDays", day);
      engine::UiScreen::Of(w).view = view;
      ASSERT_TRUE(engine::SceneManager::Of(w).LoadSceneNow("MainMenu"));
      w.Step(1.0 / 60);
      const std::string card = kDaily + "/Day" + std::to_string(day);
      ASSERT_TRUE(engine::UiInput::Click(w, card));
      for (int other = 0; other < 7; ++other)
        EXPECT_FALSE(engine::UiInput::Click(w, kDaily + "/Day" + std::to_string(other))) << "card " << other;
      EXPECT_EQ(w.savedState().GetInt("TotalCash", 0), rewards[day]);
      ASSERT_TRUE(engine::UiInput::Click(w, kDaily + "/Congratulations/Confirm"));
      EXPECT_EQ(w.savedState().GetInt("TotalCash", 0), rewards[day]);
    }
  }
}

}  // namespace
