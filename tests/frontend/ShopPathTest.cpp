// The shop as a player (and the autoplay bot) uses it: from the main menu to the gun panel, buy the gun
// a level asks for, and start a level from the gun panel, by click paths only. And the packaged prices:
// a player who completed the earlier levels, even with one star each, can afford the gun a level asks for.
#include <gmock/gmock.h>

#include "MenuScene.h"
#include "frontend/GameplaySceneFacts.h"
#include "scene/AssetLibrary.h"
#include "support/StepUntil.h"

namespace frontendtest {
namespace {

using nlohmann::json;

class ShopPathTest : public MenuScene {};

TEST_F(ShopPathTest, BuyAGunAndStartALevelFromTheGunPanelByClicks) {
  saved().SetInt("TotalCash", 1600);
  OpenMenu();
  ASSERT_TRUE(Click("Canvas/MainMenuPanel/Guns"));
  ASSERT_TRUE(Click("Canvas/GunsSelectionPanel/Items/Item1"));
  EXPECT_EQ(TextAt("Canvas/GunsSelectionPanel/PriceBox/Price"), "1500");
  ASSERT_TRUE(Click("Canvas/GunsSelectionPanel/Buy"));
  ASSERT_TRUE(Click("Canvas/GunsSelectionPanel/AreYouSure/Yes"));
  EXPECT_EQ(saved().GetInt("GunUnlocked1"), 1);
  EXPECT_EQ(saved().GetInt("SelectedGun"), 1);
  EXPECT_EQ(saved().GetInt("TotalCash"), 100);
  EXPECT_EQ(TextAt("Canvas/GunsSelectionPanel/Cash"), "100");

  ASSERT_TRUE(Click("Canvas/GunsSelectionPanel/Start"));
  Frames(90);  // the chapter progress counts up before its button takes taps
  ASSERT_TRUE(Click("Canvas/ChapterSelectionPanel/Chapter0"));
  ASSERT_TRUE(Click("Canvas/EpisodeSelectionPanel/Chapter0/Level0"));
  ASSERT_TRUE(testsupport::StepUntil(w, [&] { return Shown("Canvas/Loading/Image/Continue"); }, 30,
                                     "the loading screen's continue control", 1.0 / 60));
  ASSERT_TRUE(Click("Canvas/Loading/Image/Continue"));
  Frames(1);
  EXPECT_EQ(ActiveScene(), "GameplayChapter01");
  EXPECT_EQ(saved().GetInt("SelectedGun"), 1);
}

TEST_F(ShopPathTest, AnOwnedGunIsSelectedByItsButtonAlone) {
  saved().SetInt("GunUnlocked2", 1);
  OpenMenu();
  ASSERT_TRUE(Click("Canvas/MainMenuPanel/Guns"));
  ASSERT_TRUE(Click("Canvas/GunsSelectionPanel/Items/Item2"));
  EXPECT_EQ(saved().GetInt("SelectedGun"), 2);
  ASSERT_TRUE(Click("Canvas/GunsSelectionPanel/Select"));
  EXPECT_TRUE(Shown(kChapters));
}

// The least a completed level pays: the first star only, times the chapter number.
constexpr int kOneStarReward = 800;

std::vector<int> PackagedPrices(engine::World& w, const char* type, const char* field) {
  engine::LoadError error;
  auto scene = engine::AssetLibrary::ReadJson(std::string(TREVANIX_ASSETS) + "/scenes/MainMenu.json", &error);
  if (!scene) ADD_FAILURE() << error.message;
  std::vector<int> out;
  std::function<void(const json&)> walk = [&](const json& o) {
    for (const json& c : o.value("components", json::array()))
      if (c.value("type", "") == type) out = c["fields"][field].get<std::vector<int>>();
    for (const json& child : o.value("children", json::array())) walk(child);
  };
  for (const json& o : (*scene)["objects"]) walk(o);
  (void)w;
  return out;
}

TEST_F(ShopPathTest, PackagedPricesLetEarlierLevelsPayForTheGunALevelAsksFor) {
  w.SetAssetRoot(TREVANIX_ASSETS);
  const std::vector<int> guns = PackagedPrices(w, "GunSelectionController", "GunsPrice");
  const std::vector<int> characters = PackagedPrices(w, "PlayerSelectionController", "PlayersPrice");
  ASSERT_GE(guns.size(), 4u);
  ASSERT_FALSE(characters.empty());
  EXPECT_EQ(guns[0], 0);
  EXPECT_EQ(characters[0], 0);
  std::string problem;
  auto first = frontend::ReadGameplaySceneFacts(w, "GameplayChapter01", &problem);
  ASSERT_TRUE(first) << problem;
  // The first chapter warns from its level 2 on without gun 1: levels 0 and 1 pay for it.
  EXPECT_LE(guns[1], 2 * kOneStarReward);
  // The second warns from its level 2 on without gun 2: the whole first chapter and levels 0 and 1 of
  // the second (paid double) cover gun 1 and gun 2.
  EXPECT_LE(guns[1] + guns[2], first->levels * kOneStarReward + 2 * 2 * kOneStarReward);
}

}  // namespace
}  // namespace frontendtest
