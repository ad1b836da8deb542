// Load-time checks of the selection panels, the selected-gun display, the share control and the links:
// one entry per item in every per-item array, item buttons bound to their own index, prices not
// negative, and item counts that agree with the gameplay scenes' characters and their weapon lists.
// Each case breaks one thing in the fixture main menu and expects the error naming object and field.
#include <gmock/gmock.h>

#include <functional>

#include "MenuChecks.h"
#include "frontend/CharacterGunCounts.h"

namespace frontendtest {
namespace {

using nlohmann::json;
using ::testing::ElementsAre;

// Runs the broken-data scheme of MenuChecks over the character and gun panels, the gun display,
// the share control and the links. Each case edits a fresh copy of the fixture main menu, and
// ExpectReported looks for an error with the given path, field and message fragment. The unbroken
// fixture must build without errors, which gives the cases their meaning. The last test calls the
// weapon-count reader directly, since the gun arrays are measured against those counts.
constexpr const char* kPlayerType = "PlayerSelectionController";
constexpr const char* kGunType = "GunSelectionController";
constexpr const char* kGunShow = "MenuPlayers/Soldier1/Gun";
constexpr const char* kShareButton = "Canvas/MainMenuPanel/Share";

// A class of its own gives these cases their own suite name and parameter list, apart from other
// suites built on MenuChecks.
class SelectionChecksTest : public MenuChecks {};

// Without this baseline, an error already present in the fixture could pass for the one a case
// expects.
TEST_F(SelectionChecksTest, TheFixtureMenuIsSound) {
  engine::BuildResult r = Build(Fixture());
  for (auto& e : r.errors) ADD_FAILURE() << e.ToString();
}

TEST_P(SelectionChecksTest, ReportsTheBrokenField) { ExpectReported(GetParam()); }

// The fixture has 2 characters and 4 guns, so erase(1) and erase(3) drop the last entry of a
// character or gun array. The range cases sit just outside the limits: 101 where 100 is the
// highest stat, and -1 where 0 is the lowest price.
INSTANTIATE_TEST_SUITE_P(
    Breaks, SelectionChecksTest,
    ::testing::Values(
        CheckCase{"NameShort", [](json& s) { Fields(s, kPlayer, kPlayerType)["PlayersName"].erase(1); }, kPlayer,
                  "PlayersName", "one per item"},
        CheckCase{"PriceShort", [](json& s) { Fields(s, kGuns, kGunType)["GunsPrice"].erase(3); }, kGuns, "GunsPrice",
                  "one per item"},
        CheckCase{"NegativePrice", [](json& s) { Fields(s, kGuns, kGunType)["GunsPrice"][2] = -1; }, kGuns,
                  "GunsPrice[2]", "not negative"},
        CheckCase{"StatOverAHundred", [](json& s) { Fields(s, kPlayer, kPlayerType)["Range"][1] = 101; }, kPlayer,
                  "Range[1]", "0 to 100"},
        CheckCase{"StatsShort", [](json& s) { Fields(s, kGuns, kGunType)["Scope"].erase(0); }, kGuns, "Scope",
                  "one per item"},
        CheckCase{"HighlightersShort", [](json& s) { Fields(s, kGuns, kGunType)["HighLighters"].erase(3); }, kGuns,
                  "HighLighters", "one per item"},
        CheckCase{"ButtonsShort", [](json& s) { Fields(s, kPlayer, kPlayerType)["PlayersBtns"].erase(1); }, kPlayer,
                  "PlayersBtns", "one per item"},
        CheckCase{
            "ButtonBoundToAnotherItem",
            [](json& s) { Fields(s, "Canvas/GunsSelectionPanel/Items/Item1", "Button")["onClick"][0]["arg"] = 2; },
            kGuns, "GunsBtns[1]", "passes its own index 1"},
        CheckCase{
            "ButtonThatTapsNothing",
            [](json& s) { Fields(s, "Canvas/PlayerSelectionPanel/Items/Item0", "Button")["onClick"] = json::array(); },
            kPlayer, "PlayersBtns[0]", "PlayersBtn with 0"},
        CheckCase{"FewerCharactersThanTheLevelManager",
                  [](json& s) {
                    // Shortens all the per-item arrays together, from 2 entries to 1, so they
                    // still agree with one another. The mismatch left to find is the one with the
                    // gameplay scene's two characters; an array forgotten here would add a
                    // one-per-item error.
                    json& f = Fields(s, kPlayer, kPlayerType);
                    for (const char* k : {"Players", "PlayersBtns", "PlayersName", "PlayersPrice", "Range", "Damage",
                                          "FireRate", "Scope", "HighLighters"})
                      f[k].erase(1);
                  },
                  kPlayer, "Players", "one per character (2, the Players of 'GameplayChapter01')"},
        CheckCase{"FewerGunsThanTheWeaponLists",
                  [](json& s) {
                    // The same for guns: all nine arrays go from 4 entries to 3 and still agree,
                    // while character 0 of the gameplay scene carries 4 weapons. A new per-item
                    // array on the panel belongs in this list too.
                    json& f = Fields(s, kGuns, kGunType);
                    for (const char* k : {"Guns", "GunsBtns", "GunsName", "GunsPrice", "Range", "Damage", "FireRate",
                                          "Scope", "HighLighters"})
                      f[k].erase(3);
                  },
                  kGuns, "Guns", "character 0 of 'GameplayChapter01' carries 4 entries"},
        CheckCase{"ModelOutsideTheContainer",
                  [](json& s) { Fields(s, kGuns, kGunType)["Guns"][2] = "MenuPlayers/Soldier0"; }, kGuns, "Guns[2]",
                  "child of the container of the first model"},
        CheckCase{
            "NoConfirmControl",
            [](json& s) { Fields(s, "Canvas/GunsSelectionPanel/AreYouSure/Yes", "Button")["onClick"] = json::array(); },
            kGuns, "AreYouSurePanel", "BuyNow"},
        CheckCase{
            "NoWayOutOfNotEnough",
            [](json& s) { Fields(s, "Canvas/PlayerSelectionPanel/NotEnough/OK", "Button")["onClick"] = json::array(); },
            kPlayer, "NotEnoughPanel", "OK"},
        CheckCase{"PriceTextWithoutItsBox", [](json& s) { Fields(s, kGuns, kGunType)["GunPriceText"] = nullptr; },
                  kGuns, "GunPriceText", "the price text"},
        CheckCase{"GunShowShort", [](json& s) { Fields(s, kGunShow, "SelectedGunShow")["Guns"].erase(3); }, kGunShow,
                  "Guns", "carries 4 entries"},
        CheckCase{"EmptyShareText", [](json& s) { Fields(s, kShareButton, "ShareApp")["body"] = ""; }, kShareButton,
                  "body", "the text the share sends"},
        CheckCase{"NoMoreGamesLink", [](json& s) { Fields(s, "MainMenu", "MainMenuController")["MoreGamesURL"] = ""; },
                  "MainMenu", "MoreGamesURL", "\"more\""},
        CheckCase{"NoRateLink", [](json& s) { Fields(s, "MainMenu", "MainMenuController")["RateUsURL"] = ""; },
                  "MainMenu", "RateUsURL", "\"rate\""},
        CheckCase{"NoPolicyLink", [](json& s) { Fields(s, "MainMenu", "MainMenuController")["PrivacyPolicyURL"] = ""; },
                  "MainMenu", "PrivacyPolicyURL", "\"policy\""}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The reader answers on two levels: a scene it cannot use gives no result and a reason in problem,
// while a character without a usable weapon list still gets an entry.
TEST_F(SelectionChecksTest, ReadsEachCharactersWeaponCount) {
  std::string problem;
  auto chapter = frontend::ReadCharacterGunCounts(w, "GameplayChapter01", &problem);
  ASSERT_TRUE(chapter) << problem;
  // Two characters with four weapons each, the counts that the cases with too few guns rely on.
  EXPECT_THAT(*chapter, ElementsAre(4, 4));
  // The template's list, an instance's override of it, none, a path to nothing, an object's own list.
  auto mixed = frontend::ReadCharacterGunCounts(w, "CharacterGuns", &problem);
  // The optional holds a value although two of the characters have no count.
  ASSERT_TRUE(mixed) << problem;
  // The counts keep the order of the characters, and -1 fills the place of one without a list, so
  // an index into the result still means the same character. A missing list and a path to nothing
  // both give -1.
  EXPECT_THAT(*mixed, ElementsAre(4, 2, -1, -1, 5));
  // MainMenu is readable but has no GameManager to name the characters, so there is no result at
  // all, unlike the -1 entries above.
  EXPECT_FALSE(frontend::ReadCharacterGunCounts(w, "MainMenu", &problem));
  EXPECT_NE(problem.find("has no GameManager"), std::string::npos) << problem;
  // A missing file must replace the reason left by the call before it, because the string is
  // shared.
  EXPECT_FALSE(frontend::ReadCharacterGunCounts(w, "NoSuchScene", &problem));
  EXPECT_NE(problem.find("cannot be read"), std::string::npos) << problem;
}

}  // namespace
}  // namespace frontendtest
