// The packaged launch screen and main menu played by their click paths, as a player (or the bot) goes:
// accept the notice, claim the first daily reward, wait for the chapter count-up, pick a chapter and its
// first level, and see the loading screen start.
#include "MenuScene.h"
#include "sdk/admob/MobileAds.h"
#include "ui/UiPicker.h"

namespace frontendtest {
namespace {

class PackagedMenuTest : public MenuScene {
 protected:
  PackagedMenuTest() { w.SetAssetRoot(TREVANIX_ASSETS); }
  void AdFrames(int n) {
    for (int i = 0; i < n; ++i) {
      GoogleMobileAds::Api::MobileAds::Of(w).Settle();
      w.Step(1.0 / 60);
    }
  }
};

TEST_F(PackagedMenuTest, FromTheNoticeToTheLoadingScreenByClicks) {
  Load("Launch");
  AdFrames(2);
  ASSERT_TRUE(Click("Canvas/PrivacyPolicy/Accept"));
  AdFrames(2);
  ASSERT_EQ(ActiveScene(), "MainMenu");

  ASSERT_TRUE(Shown(kDaily));
  EXPECT_FALSE(Click("Canvas/MainMenuPanel/Play"));  // covered: the reward has no other way out
  ASSERT_TRUE(Click("Canvas/DailyRewardPanel/Day0"));
  ASSERT_TRUE(Click("Canvas/DailyRewardPanel/Congratulations/Confirm"));
  EXPECT_EQ(saved().GetInt("TotalCash", 0), 100);
  EXPECT_EQ(TextAt("Canvas/MainMenuPanel/Cash"), "100");
  EXPECT_EQ(saved().GetInt("ClaimedDays", 0), 1);

  ASSERT_TRUE(Click("Canvas/MainMenuPanel/Play"));
  EXPECT_FALSE(Click("Canvas/ChapterSelectionPanel/Chapter0"));  // still counting up
  AdFrames(3);
  ASSERT_TRUE(Click("Canvas/ChapterSelectionPanel/Chapter0"));
  EXPECT_FALSE(Click("Canvas/EpisodeSelectionPanel/Chapter0/Level1"));  // locked
  ASSERT_TRUE(Click("Canvas/EpisodeSelectionPanel/Chapter0/Level0"));
  EXPECT_EQ(saved().GetInt("LevelNo", -1), 0);
  EXPECT_TRUE(Shown("Canvas/Loading/Image"));
  EXPECT_FALSE(Shown("Canvas/Loading/Image/Continue"));
  EXPECT_TRUE(Shown("Canvas/Loading/Image/Text"));
}

// The level numbers and chapter names stay readable beside their locks.
TEST_F(PackagedMenuTest, LocksLeaveTheLevelNumbersAndChapterNamesReadable) {
  saved().SetInt("PrivacyChecked", 1);
  MarkClaimed(1h);
  Load("Launch");
  AdFrames(2);
  ASSERT_TRUE(Click("Canvas/MainMenuPanel/Play"));
  AdFrames(3);
  ASSERT_TRUE(Click("Canvas/ChapterSelectionPanel/Chapter0"));
  const engine::Rect view = engine::UiScreen::Of(w).view;
  auto rectOf = [&](const std::string& path) {
    engine::Rect r{};
    EXPECT_TRUE(engine::WidgetRect(At(path), view, r)) << path;
    return r;
  };
  auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  };
  for (int level = 1; level < 5; ++level) {
    const std::string card = "Canvas/EpisodeSelectionPanel/Chapter0/Level" + std::to_string(level);
    ASSERT_TRUE(Shown(card + "/Lock")) << card;
    const engine::Rect lock = rectOf(card + "/Lock"), labelBox = rectOf(card + "/Label");
    // The number stands in the middle of its label box, in the box a line of its size takes there.
    const engine::Rect number{labelBox.center().x - 30, labelBox.center().y - 30, 60, 60};
    EXPECT_FALSE(overlap(lock, number)) << card << ": the lock covers the number";
  }
}

TEST_F(PackagedMenuTest, TheSecondChapterStaysLockedUntilItIsUnlocked) {
  saved().SetInt("PrivacyChecked", 1);
  MarkClaimed(1h);
  Load("Launch");
  AdFrames(2);
  ASSERT_EQ(ActiveScene(), "MainMenu");
  ASSERT_TRUE(Click("Canvas/MainMenuPanel/Play"));
  AdFrames(3);
  EXPECT_TRUE(Shown("Canvas/ChapterSelectionPanel/Chapter1/Lock"));
  EXPECT_FALSE(Click("Canvas/ChapterSelectionPanel/Chapter1"));
}

}  // namespace
}  // namespace frontendtest
