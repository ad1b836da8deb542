// The scene hosts played in a fixture scene: the icon and native hosts on activation and deactivation
// (an icon switched off deactivating its own object from inside its activation), the on-demand start,
// the promotion rotation on real time while the game is paused, the hosts' load errors, and the test
// screen's rewarded button.
#include <gtest/gtest.h>

#include <set>

#include "AdsScene.h"
#include "core/Time.h"
#include "device/Device.h"
#include "hosts/IconAd.h"
#include "hosts/IconPromotions.h"
#include "hosts/NativeAd.h"
#include "hosts/Test.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/RawImage.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui/UiInput.h"

namespace adstest {
namespace {

using engine::UiInput;

/// Screen 0 with the icon and the native ad on, screen 1 with both off; AdMob everywhere.
AdSequence HostsConfig() {
  // Both entries start from the same AdMob setup, so id 0 and id 1 differ just in the two
  // switched-off ads. A host set to entry 1 therefore exercises the disabled path.
  AdSequence c = AdmobConfig(2);
  c.sequence[1].iconAd._enable = false;
  c.sequence[1].nativeAd._enable = false;
  return c;
}

class HostsTest : public AdsScene {
 protected:
  // Collects the address of each link request the device has recorded so far, in order. Tests
  // compare the whole list, so a link opened twice fails as surely as a wrong one.
  std::vector<std::string> Links() {
    std::vector<std::string> out;
    for (auto& r : w.device().links().requests()) out.push_back(r.url);
    return out;
  }
  /// Steps frames of 0.02 s until seconds of real time have passed.
  void RealSeconds(double seconds) {
    // The quotient is rounded to the nearest whole frame, so a result just under a whole number
    // does not lose a frame: 1.9 s gives int(95.5) = 95 frames, 2 s gives 100.
    for (int i = 0; i < int(seconds / 0.02 + 0.5); ++i) Frames(1);
  }
};

TEST_F(HostsTest, IconAdShowsOnEachActivationAndHidesOnDeactivation) {
  Start(HostsConfig(), "Hosts");
  // One frame lets the test screen's start run. Without it the hiding checked below would not have
  // happened yet.
  Frames(1);
  engine::GameObject& icon = At("Canvas/Icon");
  EXPECT_FALSE(icon.activeSelf()) << "the test screen hides it at start";
  icon.SetActive(true);
  EXPECT_TRUE(icon.activeSelf());
  EXPECT_EQ(Get<engine::Image>("Canvas/Icon").sprite, "ads/icon");
  EXPECT_EQ(Get<engine::RectTransform>("Canvas/Icon").sizeDelta, engine::Vector2(96, 64));
  ASSERT_NE(icon.GetComponent<engine::Button>(), nullptr);
  icon.SetActive(false);
  EXPECT_FALSE(icon.activeSelf());
  icon.SetActive(true);  // shown again: still one handler on its button
  ASSERT_TRUE(UiInput::Click(w, "Canvas/Icon"));
  // A second handler left by the second activation would put the same address in this list twice.
  EXPECT_EQ(Links(), std::vector<std::string>{"https://example.com/icon"});
}

TEST_F(HostsTest, AnIconSwitchedOffDeactivatesItsOwnObjectFromInsideItsActivation) {
  Start(HostsConfig(), "Hosts");
  Frames(1);
  engine::GameObject& icon = At("Canvas/OffIcon");
  // Several rounds show that being switched off from inside the activation leaves the object able
  // to be activated again, not stuck half way.
  for (int i = 0; i < 3; ++i) {
    icon.SetActive(true);
    EXPECT_FALSE(icon.activeSelf()) << "round " << i;
    EXPECT_FALSE(icon.GetComponent<Korvane::IconAd>()->isActiveAndEnabled());
  }
  // Further frames catch anything delayed that would bring the icon back after the activation has
  // ended.
  Frames(2);
  EXPECT_FALSE(icon.activeSelf());
  EXPECT_EQ(mediation().SceneId(), 1) << "the show call took the entry";
}

TEST_F(HostsTest, NativeAdHidesItsContainerUntilTheAdArrives) {
  Start(HostsConfig(), "Hosts");
  Frames(1);
  engine::GameObject& container = At("Canvas/NativeHost/Native");
  // The host is activated, not the container. Showing and hiding the container beneath it is the
  // work of the native ad call, which answers over the following frames.
  At("Canvas/NativeHost").SetActive(true);
  EXPECT_FALSE(container.activeSelf()) << "hidden while the ad is on its way";
  Frames(2);
  EXPECT_TRUE(container.activeSelf());
  EXPECT_EQ(Get<engine::Text>("Canvas/NativeHost/Native/Headline").text, "Test Ad: Google Native Ad");
  EXPECT_EQ(Get<engine::RawImage>("Canvas/NativeHost/Native/Icon").texture, "admob/native_icon");
  At("Canvas/NativeHost").SetActive(false);
  EXPECT_FALSE(container.activeSelf());
  // The log is not cleared in this test, so a count of one also rules out a hide line from before
  // the deactivation.
  EXPECT_EQ(log.Count("Hiding Admob Native Ad"), 1) << "this deactivation";
}

TEST_F(HostsTest, ANativeAdSwitchedOffLeavesItsContainerHidden) {
  Start(HostsConfig(), "Hosts");
  Frames(1);
  At("Canvas/OffNativeHost").SetActive(true);
  // One frame more than the enabled native ad needs to arrive in the test above, so a request made
  // by mistake would have shown itself.
  Frames(3);
  EXPECT_FALSE(At("Canvas/OffNativeHost/Native").activeSelf());
  EXPECT_EQ(log.Count("Loading Admob Native Ad"), 0);
  EXPECT_EQ(mediation().SceneId(), 0) << "a disabled native ad takes no scene id";
}

TEST_F(HostsTest, KorvaneAdsStartsTheMediationOnDemand) {
  AdSequence config = HostsConfig();
  config.Init = NetworkType::InitializiationType::OnDemad;
  Start(config, "OnDemand");
  EXPECT_FALSE(mediation().IsInitialized()) << "nothing starts it when it wakes";
  EXPECT_TRUE(ads().requests().empty());
  // The start happens during this first frame. The request counts of one below show that starting
  // this late still asks for each format, and asks once.
  Frames(1);
  EXPECT_TRUE(mediation().IsInitialized());
  EXPECT_EQ(RequestCount(GoogleMobileAds::Api::AdFormat::Interstitial), 1);
  EXPECT_EQ(RequestCount(GoogleMobileAds::Api::AdFormat::Rewarded), 1);
  EXPECT_EQ(log.Count("Korvane Initialized"), 1);
}

TEST_F(HostsTest, PromotionsRotateOnRealTimeWhileTheGameIsPaused) {
  Start(HostsConfig(), "Hosts");
  Frames(1);
  // With a time scale of zero the game clock stands still while frames go on, so a rotation timed
  // by game time would never change the picture.
  engine::Time::SetTimeScale(0);
  double gameTime = w.clock().time;
  auto& promo = Get<Korvane::IconPromotions>("Canvas/Promo");
  auto& image = Get<engine::Image>("Canvas/Promo");
  At("Canvas/Promo").SetActive(true);
  EXPECT_EQ(image.sprite, "promo/a");
  EXPECT_EQ(promo.current_url(), "https://example.com/a");
  // Stopping at 1.9 s also sets where the loop samples: its 2 s steps land at 3.9 s, 5.9 s and so
  // on up to 41.9 s, away from the whole seconds where one frame could decide the result.
  RealSeconds(1.9);
  EXPECT_EQ(image.sprite, "promo/a") << "not before time_to_change";
  std::set<std::string> shown;
  for (int period = 0; period < 20; ++period) {
    RealSeconds(2);
    // The set asks for more than one picture over the run, not for a given order. The link is
    // checked each round through the picture's last letter: "promo/a" must go with the address
    // ending in "a".
    shown.insert(image.sprite);
    // The picture and its link go together.
    EXPECT_EQ(promo.current_url(), "https://example.com/" + image.sprite.substr(image.sprite.size() - 1));
  }
  EXPECT_GT(shown.size(), 1u) << "the pictures changed while the game stood still";
  EXPECT_DOUBLE_EQ(w.clock().time, gameTime);
  ASSERT_TRUE(UiInput::Click(w, "Canvas/Promo"));
  // No frame runs between the click and this read, so current_url() still names the promotion that
  // was clicked.
  EXPECT_EQ(Links(), std::vector<std::string>{promo.current_url()});

  // Inactive, it stops; active again, it starts over from the first picture.
  At("Canvas/Promo").SetActive(false);
  std::string last = image.sprite;
  // A marker no promotion uses: a rotation still running on the inactive object would overwrite it
  // within the next 10 s.
  image.sprite = "kept";
  RealSeconds(10);
  EXPECT_EQ(image.sprite, "kept");
  At("Canvas/Promo").SetActive(true);
  EXPECT_EQ(image.sprite, "promo/a");
  EXPECT_EQ(promo.current_url(), "https://example.com/a");
  // Back to normal speed at the end, since the scale is set through a static call that names no
  // world.
  engine::Time::SetTimeScale(1);
}

TEST_F(HostsTest, ASinglePromotionKeepsShowingAndKeepsWaiting) {
  Start(HostsConfig(), "Hosts");
  Frames(1);
  // The baseline is taken before activation, so the difference counts just what the promotion host
  // adds.
  size_t before = w.routineCount();
  At("Canvas/SinglePromo").SetActive(true);
  for (int period = 0; period < 5; ++period) {
    RealSeconds(1);
    EXPECT_EQ(Get<engine::Image>("Canvas/SinglePromo").sprite, "promo/only");
    EXPECT_EQ(Get<Korvane::IconPromotions>("Canvas/SinglePromo").current_url(), "https://example.com/only");
    // If each period began a new wait without ending the last, the count would climb with the
    // rounds instead of staying at one above the baseline.
    EXPECT_EQ(w.routineCount(), before + 1) << "one wait at a time, begun anew";
  }
}

// One scene that must fail to load. The scene name doubles as the file name without ".json" and as
// the name of the test.
struct BrokenCase {
  const char* scene;
  std::vector<const char*> fields;  // each named in a load error
};

// Lets GoogleTest print the scene name for a parameter instead of its raw bytes.
std::ostream& operator<<(std::ostream& os, const BrokenCase& c) { return os << c.scene; }

class HostLoadErrorTest : public AdsScene, public ::testing::WithParamInterface<BrokenCase> {
 public:
  // The broken scenes live in a directory of their own, which replaces the fixture's usual data.
  HostLoadErrorTest() : AdsScene(TREVANIX_TEST_DATA "/ads/hosts_broken") {}
};

TEST_P(HostLoadErrorTest, BadDataIsALoadErrorNamingTheField) {
  const BrokenCase& c = GetParam();
  EXPECT_FALSE(engine::SceneManager::Of(w).LoadSceneNow(c.scene));
  auto errors = Lines(engine::LogLevel::Error);
  for (const char* field : c.fields) {
    // The file name and the field must stand in the same error line. Several fields of one scene
    // may share a line or have one each; both pass.
    bool named = std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
      return e.find(std::string(c.scene) + ".json") != std::string::npos && e.find(field) != std::string::npos;
    });
    EXPECT_TRUE(named) << field << " in\n" << ::testing::PrintToString(errors);
  }
}

// GoogleTest needs unique names of letters, digits or underscores here, so a new scene's name has
// to keep to that.
INSTANTIATE_TEST_SUITE_P(Scenes, HostLoadErrorTest,
                         ::testing::Values(BrokenCase{"NoIcons", {"icons"}}, BrokenCase{"FewerLinks", {"urls"}},
                                           BrokenCase{"NoContainer", {"RegisterObject", "SequenceID"}},
                                           BrokenCase{"WrongHosts", {"iconAd", "nativeAd", "SequenceIndex"}}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.scene); });

TEST_F(HostsTest, TheRewardedButtonShowsOnReadyAndHidesOnReward) {
  // Set before Start, because loading begins there. At 600 s no answer arrives on its own in the
  // few frames run here, so AnswerNow decides when a video is ready.
  ads().settings().network.loadDelaySeconds = 600;
  Start(HostsConfig(), "Hosts");
  Frames(1);
  engine::GameObject& button = At("Canvas/Rewarded");
  EXPECT_FALSE(button.activeSelf()) << "nothing ready yet";
  ads().AnswerNow();
  Frames(1);
  EXPECT_TRUE(button.activeSelf());
  ASSERT_TRUE(UiInput::Click(w, "Canvas/Rewarded"));
  Frames(2);
  EXPECT_FALSE(button.activeSelf());
  EXPECT_EQ(log.Count("<color=green>Rewarded Completed Give Reward to user</color>"), 1);
  // The next ready video brings it back.
  ASSERT_TRUE(UiInput::Click(w, "Canvas/Load"));
  // The long delay still holds for the second request, so it too must be answered by hand.
  ads().AnswerNow();
  Frames(1);
  EXPECT_TRUE(button.activeSelf());
}

TEST_F(HostsTest, AVideoReadyBeforeTheScreenStartedStillShowsTheButton) {
  Start(HostsConfig(), "Hosts");
  // The reverse order of the test above: here the video is ready first and the screen's start
  // comes after it, so the button has to appear without a new answer arriving.
  ads().Settle();  // the answer is in before the first frame's start
  Frames(1);
  EXPECT_TRUE(At("Canvas/Rewarded").activeSelf());
}

TEST_F(HostsTest, TheTestScreensButtonsDriveTheMediation) {
  Start(HostsConfig(), "Hosts");
  Frames(1);
  ASSERT_TRUE(UiInput::Click(w, "Canvas/ShowIcon"));
  ASSERT_TRUE(UiInput::Click(w, "Canvas/ShowNative"));
  // Checked with no frame in between: the icon and the native host become active within the click
  // itself, while the banner below needs frames to appear.
  EXPECT_TRUE(At("Canvas/Icon").activeSelf());
  EXPECT_TRUE(At("Canvas/NativeHost").activeSelf());
  ASSERT_TRUE(UiInput::Click(w, "Canvas/Banner"));
  Frames(2);
  EXPECT_EQ(ads().banners().size(), 1u);
  // Changing the screen updates the id and hides the icon and the native host within the click;
  // the banner's removal is checked one frame later.
  ASSERT_TRUE(UiInput::Click(w, "Canvas/Screen1"));
  EXPECT_EQ(Get<Korvane::Test>("Canvas/Test").SequenceID, 1);
  EXPECT_FALSE(At("Canvas/Icon").activeSelf());
  EXPECT_FALSE(At("Canvas/NativeHost").activeSelf());
  Frames(1);
  EXPECT_TRUE(ads().banners().empty()) << "hidden by the change of screen";
  ASSERT_TRUE(UiInput::Click(w, "Canvas/Banner"));
  // The mediation's id is read after a show call on the new screen, which passes the screen's
  // current SequenceID on.
  EXPECT_EQ(mediation().SceneId(), 1);
}

}  // namespace
}  // namespace adstest
