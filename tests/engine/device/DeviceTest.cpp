// The World's device services: made on first use and per World, quit as a flag the runner reads,
// reachability and screen as behaviours see them, and the settings the desktop runner applies.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/Log.h"
#include "engine/device/DeviceProbes.h"

namespace devicetest {
namespace {

using ::testing::ElementsAre;
using Seen = DeviceWatcher::Seen;

// The fixture clicks quit in frame 3 and once more in frames 4 to 6. The flag stays up and the
// count reaches 2, but the log line appears only for the first request. The counter ends at 2 + 1
// + 3 = 6 updates, which shows that quitting stops nothing by itself.
TEST(Device, QuitRaisesTheFlagAndTheWorldKeepsRunning) {
  LogCapture log;
  World w;
  ASSERT_TRUE(LoadFixture(w, "Quit"));
  FrameCounter* counter = w.Find("Menu")->GetComponent<FrameCounter>();

  Frames(w, 2);
  EXPECT_FALSE(w.device().quitRequested());
  Frames(w, 1);  // "exit: yes" clicked
  EXPECT_TRUE(w.device().quitRequested());
  EXPECT_EQ(w.device().quitCount(), 1);
  Frames(w, 3);  // the runner decides when to stop; frames still run, a second click is counted
  EXPECT_EQ(counter->updates, 6);
  EXPECT_EQ(w.device().quitCount(), 2);
  EXPECT_EQ(log.Count("Quit requested"), 1);
}

// The watcher adds one entry per Update, so the four single frames give four entries. Each change
// is made between frames and must show in the entry of the frame that follows it.
TEST(Device, BehavioursSeeReachabilityAndScreenChangesOnTheNextFrame) {
  World w;
  ASSERT_TRUE(LoadFixture(w, "Watcher"));
  DeviceWatcher* watcher = w.Find("Watcher")->GetComponent<DeviceWatcher>();

  Frames(w, 1);
  w.device().SetInternetReachability(NetworkReachability::NotReachable);
  Frames(w, 1);
  w.device().SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
  w.device().SetScreenSize(1920, 1080);  // the window turned to landscape
  Frames(w, 1);
  // A zero width rejects the whole size, so the height of 720 is not taken either and the fourth
  // entry repeats 1920 by 1080.
  w.device().SetScreenSize(0, 720);  // ignored
  Frames(w, 1);
  EXPECT_THAT(watcher->seen, ElementsAre(Seen{true, 1080, 1920}, Seen{false, 1080, 1920}, Seen{true, 1920, 1080},
                                         Seen{true, 1920, 1080}));
}

TEST(Device, ReachabilityIsASettingReachableByDefault) {
  struct Case {
    NetworkReachability set;
    bool reachable;
  };
  const Case cases[] = {
      {NetworkReachability::NotReachable, false},
      {NetworkReachability::ReachableViaCarrierDataNetwork, true},
      {NetworkReachability::ReachableViaLocalAreaNetwork, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.set));
    World w;
    // The default is checked before Configure, on a fresh World for each case, so no earlier
    // setting can leak in.
    EXPECT_EQ(w.device().internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    DeviceSettings s;
    s.reachability = c.set;
    w.device().Configure(s);
    EXPECT_EQ(w.device().internetReachability(), c.set);
    EXPECT_EQ(w.device().internetReachable(), c.reachable);
  }
}

TEST(Device, TheScreenIsAPortraitPhoneUntilToldAndRejectsNonsense) {
  struct Case {
    ScreenSize set;
    bool accepted;
  };
  // Width, height and dpi must each be above zero. Every rejected row spoils just one of them, and
  // 1 by 1 at 0.5 dpi shows that small positive values pass.
  const Case cases[] = {
      {{1920, 1080, 96}, true},  {{1, 1, 0.5f}, true},  {{0, 1920, 420}, false},
      {{1080, -1, 420}, false},  {{1080, 1920, 0}, false}, {{1080, 1920, -3}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.set.width << "x" << c.set.height << "@" << c.set.dpi);
    LogCapture log;
    World w;
    // The parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(w.device().screen(), (ScreenSize{1080, 1920, 420}));
    w.device().SetScreen(c.set);
    EXPECT_EQ(w.device().screen(), c.accepted ? c.set : (ScreenSize{1080, 1920, 420}));
    // Counted before the Configure call below, which passes a second bad screen.
    EXPECT_EQ(log.Count(LogLevel::Warning), c.accepted ? 0 : 1);

    // Configure applies a bad screen no more than SetScreen does, but still takes the rest.
    DeviceSettings s;
    s.screen = {0, 0, 0};
    s.reachability = NetworkReachability::NotReachable;
    w.device().Configure(s);
    // The screen in force before Configure survives, whether that is the accepted one or the
    // default.
    EXPECT_EQ(w.device().screen(), c.accepted ? c.set : (ScreenSize{1080, 1920, 420}));
    EXPECT_FALSE(w.device().internetReachable());
  }
}

TEST(Device, EachWorldHasItsOwnDeviceMadeOnFirstUse) {
  World a, b;
  // FindSystem only looks and does not create, so this check has to come before the first call to
  // device().
  EXPECT_EQ(a.FindSystem<Device>(), nullptr);
  Device& da = a.device();
  EXPECT_EQ(&a.device(), &da);
  EXPECT_EQ(a.FindSystem<Device>(), &da);
  EXPECT_NE(&b.device(), &da);
  // Quit flag, links, analytics and reachability are all changed on one World, so state shared
  // between devices would show up in the checks on the other.
  a.device().Quit();
  a.device().OpenURL("https://trevanix.example/");
  a.device().LogEvent("c0_LevelStart", {{"gameplay", 0}});
  a.device().SetInternetReachability(NetworkReachability::NotReachable);
  EXPECT_FALSE(b.device().quitRequested());
  EXPECT_TRUE(b.device().links().requests().empty());
  EXPECT_TRUE(b.device().analytics().events().empty());
  EXPECT_TRUE(b.device().internetReachable());
}

TEST(Device, DefaultsAreHeadlessAndTheDesktopOpensLinksWhenItHasADisplay) {
  World w;
  const DeviceSettings& s = w.device().settings();
  EXPECT_EQ(s.linkMode, LinkMode::Record);
  EXPECT_EQ(s.linkOpener, std::vector<std::string>{"xdg-open"});
  EXPECT_TRUE(s.analyticsFile.empty());
  EXPECT_FALSE(w.device().links().launches());

  // Both variables must be set before the desktop settings are built and applied. DISPLAY makes
  // the Auto mode launch, and XDG_DATA_HOME becomes the root of the analytics path: /x/data plus
  // trevanix/analytics.jsonl. No link is opened here, so the display need not exist.
  ScopedEnv display("DISPLAY", ":0"), xdg("XDG_DATA_HOME", "/x/data");
  DeviceSettings desktop = DeviceSettings::Desktop();
  EXPECT_EQ(desktop.linkMode, LinkMode::Auto);
  EXPECT_EQ(desktop.linkOpener, std::vector<std::string>{"xdg-open"});
  w.device().Configure(desktop);
  EXPECT_TRUE(w.device().links().launches());
  EXPECT_EQ(w.device().analytics().file(), std::filesystem::path("/x/data/trevanix/analytics.jsonl"));
}

}  // namespace
}  // namespace devicetest
