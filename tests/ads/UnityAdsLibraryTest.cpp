// The desktop Unity Ads library on its own: every listener hearing every placement, what each viewer
// does to a shown ad, a placement loading ad after ad, loads before the start, the banner with its
// options (the newest load options get the answer, a hide during the load), and metadata kept.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "core/World.h"
#include "sdk/unity_ads/Advertisement.h"

namespace adstest {
namespace {

using namespace UnityEngine::Advertisements;

// Drives one Advertisement, obtained from a World, and checks the exact text and order of what it
// reports. Two recording listeners turn each callback into a line such as "finish video Skipped",
// and the tests drain those lines between steps, so each comparison covers only what happened
// since the last drain. Calls are followed by Settle or AnswerNow before results are read, because
// answers need not arrive inside the call. The banner tests record through callbacks on their own
// option objects instead.
const char* Name(ShowResult r) {
  switch (r) {
    case ShowResult::Failed: return "Failed";
    case ShowResult::Skipped: return "Skipped";
    case ShowResult::Finished: return "Finished";
  }
  return "?";
}

/// A listener that writes what it hears, in order (from the library's thread: guarded).
class Heard : public IUnityAdsListener {
 public:
  void OnUnityAdsReady(const std::string& p) override { Add("ready " + p); }
  void OnUnityAdsDidStart(const std::string& p) override { Add("start " + p); }
  void OnUnityAdsDidError(const std::string& m) override { Add("error " + m); }
  void OnUnityAdsDidFinish(const std::string& p, ShowResult r) override { Add("finish " + p + " " + Name(r)); }
  void Add(std::string s) {
    std::lock_guard lock(mutex_);
    seen_.push_back(std::move(s));
  }
  // Empties the list under the same lock that Add takes, so no line is lost or returned twice
  // between two calls.
  std::vector<std::string> Take() {
    std::lock_guard lock(mutex_);
    return std::exchange(seen_, {});
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> seen_;
};

class UnityAdsLibraryTest : public ::testing::Test {
 protected:
  // Members are initialized before this body runs, so both listeners already exist when they are
  // registered, although they are declared further down.
  UnityAdsLibraryTest() {
    ads().AddListener(first);
    ads().AddListener(second);
  }
  Advertisement& ads() { return Advertisement::Of(w); }
  engine::World w;
  std::shared_ptr<Heard> first = std::make_shared<Heard>();
  std::shared_ptr<Heard> second = std::make_shared<Heard>();
};

TEST_F(UnityAdsLibraryTest, ALoadBeforeTheStartIsAnError) {
  ads().Load("video");
  ads().Settle();
  EXPECT_EQ(first->Take(), std::vector<std::string>{"error Unity Ads is not initialized: cannot load video"});
  EXPECT_TRUE(ads().requests().empty());
  ads().Initialize("1234567");
  EXPECT_TRUE(ads().isInitialized());
  ads().Load("video");
  ads().Settle();
  EXPECT_EQ(first->Take(), std::vector<std::string>{"ready video"});
  // This listener has not been drained yet, so it still holds the earlier error as well: one error
  // plus one ready makes 2.
  EXPECT_EQ(second->Take().size(), 2u) << "every listener hears every placement";
}

struct ViewerCase {
  const char* name;
  Viewer viewer;
  // What the first listener must hear from Show onwards; the ready line is drained beforehand.
  std::vector<std::string> heard;
};

// GoogleTest uses this to print the parameter, so a failure shows the case's name instead of raw
// bytes.
std::ostream& operator<<(std::ostream& os, const ViewerCase& c) { return os << c.name; }

// WithParamInterface adds only the parameter, since the fixture already derives from Test;
// TestWithParam would bring in a second Test base.
class UnityViewerTest : public UnityAdsLibraryTest, public ::testing::WithParamInterface<ViewerCase> {};

TEST_P(UnityViewerTest, DecidesHowAShownAdEnds) {
  const ViewerCase& c = GetParam();
  ads().Initialize("1234567");
  ads().settings().viewer = c.viewer;
  ads().Load("rewardedVideo");
  ads().Settle();
  first->Take();
  ASSERT_TRUE(ads().IsReady("rewardedVideo"));
  ads().Show("rewardedVideo");
  ads().Settle();
  EXPECT_EQ(first->Take(), c.heard);
  EXPECT_FALSE(ads().IsReady("rewardedVideo")) << "the ad is used up";
  // Only a viewer who stays leaves the ad on the screen; the other three cases end it.
  EXPECT_EQ(bool(ads().shownAd()), c.viewer == Viewer::Stay);
}

// A failed show reports its error and a Failed finish but no start, while Stay has a start and no
// finish.
INSTANTIATE_TEST_SUITE_P(
    Viewers, UnityViewerTest,
    ::testing::Values(ViewerCase{"Finish", Viewer::Finish, {"start rewardedVideo", "finish rewardedVideo Finished"}},
                      ViewerCase{"Skip", Viewer::Skip, {"start rewardedVideo", "finish rewardedVideo Skipped"}},
                      ViewerCase{"Fail",
                                 Viewer::Fail,
                                 {"error The ad of rewardedVideo could not be shown", "finish rewardedVideo Failed"}},
                      ViewerCase{"Stay", Viewer::Stay, {"start rewardedVideo"}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(UnityAdsLibraryTest, APlacementLoadsAdAfterAdAndShowsOneAtATime) {
  ads().Initialize("1234567");
  ads().settings().viewer = Viewer::Stay;
  ads().Load("video");
  ads().Load("video");  // under way: one answer
  ads().Load("rewardedVideo");
  ads().Settle();
  ads().Load("video");  // ready: kept
  ads().Show("video");
  ads().Show("rewardedVideo");  // the screen is taken
  ads().Show("banner");         // never loaded
  ads().Settle();
  // Each refused Show gives two lines, an error and then a Failed finish. The extra parentheses
  // keep the macro from splitting its arguments at the commas in the braces.
  EXPECT_EQ(first->Take(), (std::vector<std::string>{"ready video", "ready rewardedVideo", "start video",
                                                     "error Another ad is on the screen", "finish rewardedVideo Failed",
                                                     "error Placement banner is not ready", "finish banner Failed"}));
  EXPECT_TRUE(ads().IsReady("rewardedVideo")) << "kept for later";
  ads().CloseTestAd(ShowResult::Skipped);
  ads().CloseTestAd(ShowResult::Finished);  // closes once
  ads().Settle();
  EXPECT_EQ(first->Take(), std::vector<std::string>{"finish video Skipped"});
  ads().Load("video");
  ads().Settle();
  EXPECT_EQ(first->Take(), std::vector<std::string>{"ready video"});
  // Five loads make three requests: the first video, rewardedVideo, and the video loaded after the
  // first was used up. The repeat under way and the one already ready add none.
  EXPECT_EQ(ads().requests().size(), 3u);
}

TEST_F(UnityAdsLibraryTest, TheBannersAnswerGoesToTheNewestLoadOptions) {
  ads().Initialize("1234567");
  // The long delay keeps the first load pending while the second is made; AnswerNow then brings
  // the answer without waiting 30 s.
  ads().settings().network.loadDelaySeconds = 30;
  std::vector<std::string> heard;
  std::mutex m;
  auto note = [&](std::string s) {
    std::lock_guard lock(m);
    heard.push_back(std::move(s));
  };
  auto older = std::make_shared<BannerLoadOptions>();
  older->loadCallback.Set([&] { note("older loaded"); });
  auto newer = std::make_shared<BannerLoadOptions>();
  newer->loadCallback.Set([&] { note("newer loaded"); });
  ads().Banner().SetPosition(BannerPosition::TOP_RIGHT);
  ads().Banner().Load("banner", older);
  ads().Banner().Load("banner", newer);
  ads().AnswerNow();
  EXPECT_EQ(heard, std::vector<std::string>{"newer loaded"});
  EXPECT_EQ(ads().requests().size(), 1u);
  EXPECT_TRUE(ads().Banner().isLoaded());

  auto display = std::make_shared<BannerOptions>();
  display->showCallback.Set([&] { note("shown"); });
  display->hideCallback.Set([&] { note("hidden"); });
  display->clickCallback.Set([&] { note("clicked"); });
  // A wrongly raised shown callback would also surface in the full list compared below, since the
  // same options are used for both shows.
  ads().Banner().Show("other", display);  // not the loaded placement
  EXPECT_FALSE(ads().banner());
  ads().Banner().Show("banner", display);
  ASSERT_TRUE(ads().banner());
  EXPECT_EQ(ads().banner()->position, BannerPosition::TOP_RIGHT);
  EXPECT_TRUE(ads().TapBanner());
  // Passing true drops the loaded banner as well as hiding it, so isLoaded is false afterwards.
  ads().Banner().Hide(true);
  ads().AnswerNow();
  EXPECT_EQ(heard, (std::vector<std::string>{"newer loaded", "shown", "clicked", "hidden"}));
  EXPECT_FALSE(ads().banner());
  EXPECT_FALSE(ads().Banner().isLoaded()) << "destroyed";
  EXPECT_FALSE(ads().TapBanner());
}

TEST_F(UnityAdsLibraryTest, ABannerLoadBeforeTheStartFailsAndMetadataIsKept) {
  auto options = std::make_shared<BannerLoadOptions>();
  std::string error;
  // The banner's failure arrives through its own load options, with a shorter text than the
  // listeners get for a placement.
  options->errorCallback.Add([&](std::string e) { error = e; });
  ads().Banner().Load("banner", options);
  ads().Settle();
  EXPECT_EQ(error, "Unity Ads is not initialized");
  MetaData gdpr("gdpr");
  gdpr.Set("consent", "false");
  ads().SetMetaData(gdpr);
  ASSERT_EQ(ads().metaDataHandedOver().size(), 1u);
  EXPECT_EQ(ads().metaDataHandedOver()[0].Get("consent"), "false");
  ads().RemoveListener(first);
  // The fixture registered two listeners, so removing one leaves 1.
  EXPECT_EQ(ads().listenerCount(), 1);
}

}  // namespace
}  // namespace adstest
