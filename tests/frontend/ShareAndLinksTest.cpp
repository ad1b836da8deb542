// The share control builds Android's send intent in its fixed order through the bridge (the action and
// extra names read from the Intent class, the intent started without a chooser), a fresh one per share;
// the main menu's link commands hand their link to the opener program as one argument, never a shell.
#include <gmock/gmock.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "MenuScene.h"
#include "engine/storage/TempFolder.h"
#include "frontend/ShareApp.h"

namespace frontendtest {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

constexpr const char* kShare = "Canvas/MainMenuPanel/Share";

class ShareTest : public MenuScene {
 protected:
  frontend::ShareApp& Share() { return Get<frontend::ShareApp>(kShare); }
  std::vector<std::string> Transcript() { return w.device().android().Transcript(); }
};

// What one share sends across the bridge; objects are numbered by the bridge in the order they are made.
std::vector<std::string> ShareCalls(int intent, int activity, const std::string& subject, const std::string& body) {
  const std::string i = "android.content.Intent#" + std::to_string(intent);
  std::vector<std::string> out = {
      "new " + i + "()",
      "class android.content.Intent",
      "android.content.Intent.ACTION_SEND",
      i + ".setAction(\"android.intent.action.SEND\")",
      i + ".setType(\"text/plain\")",
      "android.content.Intent.EXTRA_SUBJECT",
      i + ".putExtra(\"android.intent.extra.SUBJECT\", \"" + subject + "\")",
      "android.content.Intent.EXTRA_TEXT",
      i + ".putExtra(\"android.intent.extra.TEXT\", \"" + body + "\")",
      "class com.unity3d.player.UnityPlayer",
      "com.unity3d.player.UnityPlayer.currentActivity",
  };
  out.push_back("com.unity3d.player.UnityPlayerActivity#" + std::to_string(activity) + ".startActivity(" + i + ")");
  return out;
}

TEST_F(ShareTest, TheDefaultsRecommendTheGameByItsStoreLink) {
  frontend::ShareApp share;
  EXPECT_EQ(share.subject, "Trevanix");
  EXPECT_EQ(share.body, "https://play.google.com/store/apps/details?id=com.trevanix.robotshooter");
}

TEST_F(ShareTest, TheShareControlSendsPlainTextWithoutAChooser) {
  OpenMenu();
  const int clicks = Clicks();
  ASSERT_TRUE(Click(kShare));
  EXPECT_EQ(Clicks(), clicks + 1);
  const auto& started = w.device().android().startedIntents();
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].action, "android.intent.action.SEND");
  EXPECT_EQ(started[0].type, "text/plain");
  EXPECT_EQ(started[0].Extra("android.intent.extra.SUBJECT"), "Trevanix");
  EXPECT_EQ(started[0].Extra("android.intent.extra.TEXT"), frontend::ShareApp::kStoreLink);
  EXPECT_EQ(started[0].chooserTitle, "") << "started directly, not through a chooser";
  EXPECT_TRUE(log.Contains("Trevanix")) << "the desktop logs the started intent";

  const std::vector<std::string> transcript = Transcript();
  // The activity is the second object the bridge makes.
  EXPECT_THAT(transcript, ElementsAreArray(ShareCalls(1, 2, "Trevanix", frontend::ShareApp::kStoreLink)));
  for (const std::string& line : transcript) EXPECT_EQ(line.find("createChooser"), std::string::npos) << line;
}

TEST_F(ShareTest, SharingTwiceBuildsAndStartsTwoIntents) {
  OpenMenu();
  Share().subject = "Play this";
  Share().body = "https://example.com/t?a=1&b=\"2\"";
  Share().shareText();
  const size_t first = Transcript().size();
  Share().shareText();
  const auto& started = w.device().android().startedIntents();
  ASSERT_EQ(started.size(), 2u);
  for (const auto& intent : started) {
    EXPECT_EQ(intent.Extra("android.intent.extra.SUBJECT"), "Play this");
    EXPECT_EQ(intent.Extra("android.intent.extra.TEXT"), "https://example.com/t?a=1&b=\"2\"");
  }
  const std::vector<std::string> all = Transcript();
  ASSERT_GT(all.size(), first);
  const std::vector<std::string> second(all.begin() + long(first), all.end());
  // A new intent object (#3); the activity object is the same one.
  ASSERT_FALSE(second.empty());
  EXPECT_EQ(second.front(), "new android.content.Intent#3()");
  EXPECT_EQ(second.size(), first);
  EXPECT_EQ(second.back(), "com.unity3d.player.UnityPlayerActivity#2.startActivity(android.content.Intent#3)");
}

// ---------------------------------------------------------------- links

class LinkTest : public MenuScene {
 protected:
  /// Makes the device start a real opener: a script that writes the argument vector it was given.
  void UseRecordingOpener() {
    engine::DeviceSettings s;
    s.linkMode = engine::LinkMode::Launch;
    s.linkOpener = {"/bin/sh", std::string(TREVANIX_TEST_DATA) + "/frontend/write_args.sh", output().string()};
    w.device().Configure(s);
  }
  fs::path output() const { return folder / "args"; }
  /// The arguments the opener got after the output file, split at their NUL ends.
  std::vector<std::string> OpenerArguments() {
    w.device().links().WaitForOpeners();
    const std::string bytes = engine::test::ReadBytes(output());
    std::vector<std::string> out;
    for (size_t start = 0, end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
      out.push_back(bytes.substr(start, end - start));
    return out;
  }

  engine::test::TempFolder folder;
};

struct LinkCase {
  const char* command;
  std::string frontend::MainMenuController::*field;
};

TEST_F(LinkTest, EachLinkCommandHandsItsLinkToTheOpenerAsOneArgument) {
  const LinkCase cases[] = {{"more", &frontend::MainMenuController::MoreGamesURL},
                            {"rate", &frontend::MainMenuController::RateUsURL},
                            {"policy", &frontend::MainMenuController::PrivacyPolicyURL}};
  const std::string link = "https://trevanix.example/a page?q=\"quoted words\"&r='single' $(touch x);b";
  OpenMenu();
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.command);
    fs::remove(output());
    UseRecordingOpener();
    menu().*c.field = link + c.command;
    const int clicks = Clicks();
    menu().MainMenuBtnAction(c.command);
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_THAT(OpenerArguments(), ElementsAre(link + c.command));
    ASSERT_FALSE(w.device().links().requests().empty());
    EXPECT_EQ(w.device().links().requests().back().url, link + c.command);
    EXPECT_EQ(w.device().links().requests().back().outcome, engine::LinkOutcome::Launched);
  }
  EXPECT_FALSE(fs::exists(fs::current_path() / "x")) << "no shell ran the link";
}

TEST_F(LinkTest, TheMenusLinkButtonsOpenTheSceneLinks) {
  OpenMenu();
  for (const char* button : {"Canvas/MainMenuPanel/More", "Canvas/MainMenuPanel/Rate", "Canvas/MainMenuPanel/Policy"})
    ASSERT_TRUE(Click(button)) << button;
  std::vector<std::string> urls;
  for (const auto& r : w.device().links().requests()) urls.push_back(r.url);
  EXPECT_THAT(urls, ElementsAre(menu().MoreGamesURL, menu().RateUsURL, menu().PrivacyPolicyURL));
}

// ---------------------------------------------------------------- the selected gun on the main menu

// Each character model of the main menu holds the selected gun.
class SelectedGunShowTest : public MenuScene {
 protected:
  std::string ShownGuns(int soldier = 0) {
    std::string out;
    for (const char* gun : {"Rifle", "Carbine", "Shotgun", "Sniper"})
      out += Shown("MenuPlayers/Soldier" + std::to_string(soldier) + "/Gun/" + gun) ? '1' : '0';
    return out;
  }
};

TEST_F(SelectedGunShowTest, ShowsTheSelectedGunEachTimeTheMainPanelOpens) {
  saved().SetInt("SelectedGun", 2);
  saved().SetInt("SelectedPlayer", 1);
  OpenMenu();
  EXPECT_EQ(ShownGuns(1), "0010");
  saved().SetInt("SelectedPlayer", 0);
  // Buy gun 1 on the gun panel; back on the main panel it is the one shown.
  saved().SetInt("TotalCash", 1500);
  menu().MainMenuBtnAction("guns");
  ASSERT_TRUE(Click("Canvas/GunsSelectionPanel/Items/Item1"));
  ASSERT_TRUE(Click("Canvas/GunsSelectionPanel/Buy"));
  ASSERT_TRUE(Click("Canvas/GunsSelectionPanel/AreYouSure/Yes"));
  ASSERT_TRUE(Click("Canvas/GunsSelectionPanel/Back"));
  EXPECT_EQ(Models(), "10");
  EXPECT_EQ(ShownGuns(0), "0100");
}

TEST_F(SelectedGunShowTest, AStoredGunThatFitsNothingShowsGunZeroWithOneError) {
  saved().SetInt("SelectedGun", 4);
  OpenMenu();
  EXPECT_EQ(ShownGuns(), "1000");
  menu().MainMenuBtnAction("settings");
  menu().BackBtnAction();
  EXPECT_EQ(ShownGuns(), "1000");
  EXPECT_EQ(log.Count("\"SelectedGun\" = 4"), 1);
  EXPECT_EQ(saved().GetInt("SelectedGun"), 4);
}

}  // namespace
}  // namespace frontendtest
