// The packaged test screen "KorvaneTest" with the packaged "Ad Sequence": it loads, has a button for
// every operation of the test table, shows its rewarded button once a video is ready, and every button
// can be pressed, screen after screen, without an error.
#include <gtest/gtest.h>

#include <set>

#include "AdsScene.h"
#include "hosts/Test.h"
#include "ui/Button.h"
#include "ui/UiInput.h"
#include "ui/UiPicker.h"

namespace adstest {
namespace {

using engine::UiInput;

class KorvaneTestScene : public AdsScene {
 public:
  // The test screen is a phone's portrait screen, as the window shows it.
  KorvaneTestScene() : AdsScene(TREVANIX_ASSETS) { engine::UiScreen::Of(w).view = {0, 0, 540, 960}; }

  /// The methods of the Test host bound to buttons, by button path.
  std::map<std::string, std::string> TestButtons() {
    std::map<std::string, std::string> out;
    for (engine::Button* b : w.FindObjectsOfType<engine::Button>(true))
      for (auto& call : b->onClick.calls())
        if (dynamic_cast<Korvane::Test*>(call.target.get())) out[b->gameObject().path()] = call.method->name;
    return out;
  }
};

TEST_F(KorvaneTestScene, HasAButtonForEveryOperation) {
  Load("KorvaneTest");
  std::set<std::string> bound;
  for (auto& [path, method] : TestButtons()) bound.insert(method);
  EXPECT_EQ(bound, (std::set<std::string>{"GrantConsent", "RevokeConsent", "InitializeKorvane", "UpdateSequenceID",
                                          "LoadAds", "HideBanner", "ShowAds", "ShowRewardedAds", "ShowBanner",
                                          "ShowIconAd", "HideIconAd", "ShowNativeAd", "HideNativeAd"}));
}

TEST_F(KorvaneTestScene, EveryButtonWorksOnEveryScreen) {
  Load("KorvaneTest");
  Frames(1);
  EXPECT_TRUE(At("Canvas/Rewarded").activeSelf()) << "a rewarded video became ready";
  EXPECT_FALSE(At("Canvas/IconAd").activeSelf());
  EXPECT_FALSE(At("Canvas/NativeAd").activeSelf());
  const std::vector<std::string> presses = {"Canvas/GrantConsent", "Canvas/RevokeConsent",   "Canvas/Initialize",
                                            "Canvas/LoadAds",      "Canvas/ShowBanner",      "Canvas/ShowIcon",
                                            "Canvas/ShowNative",   "Canvas/ShowInterstitial"};
  for (const char* screen : {"Canvas/Screen0", "Canvas/Screen1", "Canvas/Screen2"}) {
    ASSERT_TRUE(UiInput::Click(w, screen)) << screen;
    for (const std::string& path : presses) {
      EXPECT_TRUE(UiInput::Click(w, path)) << path;
      Frames(2);
    }
    if (At("Canvas/Rewarded").activeSelf()) {
      EXPECT_TRUE(UiInput::Click(w, "Canvas/Rewarded"));
      Frames(3);
    }
    EXPECT_TRUE(UiInput::Click(w, "Canvas/HideBanner"));
    EXPECT_TRUE(UiInput::Click(w, "Canvas/HideIcon"));
    EXPECT_TRUE(UiInput::Click(w, "Canvas/HideNative"));
    Frames(2);
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << ::testing::PrintToString(Lines(engine::LogLevel::Error));
  EXPECT_GE(log.Count("<color=green>Rewarded Completed Give Reward to user</color>"), 1);
  // Screen 2 shows the icon and the native ad.
  EXPECT_EQ(Get<Korvane::Test>("Canvas/Test").SequenceID, 2);
  EXPECT_TRUE(UiInput::Click(w, "Canvas/ShowIcon"));
  EXPECT_TRUE(UiInput::Click(w, "Canvas/ShowNative"));
  Frames(2);
  EXPECT_TRUE(At("Canvas/IconAd").activeSelf());
  EXPECT_TRUE(At("Canvas/NativeAd/Container").activeSelf());
  // Each network served something.
  EXPECT_FALSE(ads().requests().empty());
  EXPECT_FALSE(audience().requests().empty());
  EXPECT_FALSE(unity().requests().empty());
}

}  // namespace
}  // namespace adstest
