// The launch screen: the privacy notice on the first run and nothing else until it is accepted; on any
// later run (the key exists, whatever it holds) straight on to the main menu.
#include "MenuScene.h"

namespace frontendtest {
namespace {

class LaunchTest : public MenuScene {};

TEST_F(LaunchTest, FirstRunWaitsOnTheNoticeUntilItIsAccepted) {
  Load("Launch");
  Frames(120);
  EXPECT_EQ(ActiveScene(), "Launch");
  EXPECT_TRUE(Shown("Canvas/PrivacyPolicy"));
  EXPECT_FALSE(Shown("Canvas/Loading"));
  EXPECT_FALSE(saved().HasKey("PrivacyChecked"));

  ASSERT_TRUE(Click("Canvas/PrivacyPolicy/Accept"));
  EXPECT_EQ(saved().GetInt("PrivacyChecked", 0), 1);
  EXPECT_FALSE(Shown("Canvas/PrivacyPolicy"));
  EXPECT_TRUE(Shown("Canvas/Loading"));
  Frames(1);
  EXPECT_EQ(ActiveScene(), "MainMenu");
}

struct LaterRun {
  const char* name;
  void (*store)(engine::SavedState&);
};

class LaterRunTest : public LaunchTest, public ::testing::WithParamInterface<LaterRun> {};

TEST_P(LaterRunTest, OnlyTheKeysExistenceCounts) {
  GetParam().store(saved());
  Load("Launch");
  EXPECT_FALSE(Shown("Canvas/PrivacyPolicy"));
  Frames(1);
  EXPECT_EQ(ActiveScene(), "MainMenu");
  EXPECT_TRUE(w.FindByPath("MainMenu") != nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Values, LaterRunTest,
    ::testing::Values(LaterRun{"One", [](engine::SavedState& s) { s.SetInt("PrivacyChecked", 1); }},
                      LaterRun{"Zero", [](engine::SavedState& s) { s.SetInt("PrivacyChecked", 0); }},
                      LaterRun{"Negative", [](engine::SavedState& s) { s.SetInt("PrivacyChecked", -7); }},
                      LaterRun{"Text", [](engine::SavedState& s) { s.SetString("PrivacyChecked", "no"); }}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(LaunchTest, AcceptingChangesNothingElse) {
  Load("Launch");
  Frames(1);
  ASSERT_TRUE(Click("Canvas/PrivacyPolicy/Accept"));
  Frames(1);
  // The main menu's own reads wrote nothing either: the first visit offers the daily reward.
  EXPECT_FALSE(saved().HasKey("sysString"));
  EXPECT_FALSE(saved().HasKey("ClaimedDays"));
  EXPECT_TRUE(Shown(kDaily));
}

}  // namespace
}  // namespace frontendtest
