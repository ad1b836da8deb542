// `trevanix run --click` headless: a click by path or at a point goes through the pointer's hit test on
// a screen of --width × --height, so it presses what a player's click on that screen would.
#include <string>
#include <vector>

#include "app/ProgramRun.h"

namespace {

using apptest::ProgramOutput;

class RunClickTest : public apptest::ProgramRun {
 protected:
  ProgramOutput Run(std::vector<std::string> more) {
    std::vector<std::string> args = {"run", "KorvaneTest", "--frames", "5", "--save", Save()};
    args.insert(args.end(), more.begin(), more.end());
    return Trevanix(args);
  }
};

TEST_F(RunClickTest, AClickPressesWhatAPointerOnThatScreenWould) {
  // The ad test screen is laid out for a portrait phone; its canvas fills whatever screen it is on.
  // On 540×960 the consent button spans 12 to 152 across and 65 to 130 down, in window points.
  ProgramOutput portrait = Run({"--width", "540", "--height", "960", "--click", "1:Canvas/GrantConsent",
                                "--click", "2:10,10", "--click", "3:82,76"});
  EXPECT_EQ(portrait.code, 0) << portrait.out << portrait.err;
  EXPECT_EQ(portrait.Count("click Canvas/GrantConsent: pressed"), 1) << portrait.out;
  EXPECT_EQ(portrait.Count("click 10,10: pressed nothing"), 1) << portrait.out;
  EXPECT_EQ(portrait.Count("click 82,76: pressed Canvas/GrantConsent"), 1) << portrait.out;

  // On a landscape screen the canvas is laid out anew: the button is where the layout puts it there
  // (its top edge 87 points down on 1280×720), and its portrait place holds nothing.
  ProgramOutput landscape = Run({"--click", "1:Canvas/GrantConsent", "--click", "2:82,76"});
  EXPECT_EQ(landscape.Count("click Canvas/GrantConsent: pressed"), 1) << landscape.out;
  EXPECT_EQ(landscape.Count("click 82,76: pressed nothing"), 1) << landscape.out;
}

TEST_F(RunClickTest, AWaitingClickComesOnceItsWidgetCanTakeIt) {
  // A level's objective panel comes up some frames in: a click on its OK at frame 0 reaches nothing, one
  // that waits for it presses it. A widget that never shows is never clicked, and the run says so.
  ProgramOutput r = Trevanix({"run", "GameplayChapter01", "--frames", "200", "--save", Save(), "--click",
                              "0:Canvas/Objective/Panel/Ok", "--click", "0+3:Canvas/Objective/Panel/Ok", "--click",
                              "0+:Canvas/NoSuchButton"});
  EXPECT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_EQ(r.Line("click Canvas/Objective/Panel/Ok: pressed nothing"), r.Line("click Canvas/Objective/Panel/Ok"))
      << "the first click, at frame 0\n" << r.out;
  EXPECT_EQ(r.Count("click Canvas/Objective/Panel/Ok: pressed nothing"), 1) << r.out;
  EXPECT_EQ(r.Count("click Canvas/Objective/Panel/Ok: pressed"), 2) << "one pressed nothing, the waiting one pressed\n" << r.out;
  EXPECT_EQ(r.Count("click Canvas/NoSuchButton"), 0) << r.out;
  EXPECT_NE(r.err.find("click Canvas/NoSuchButton: never made (not reachable from frame 0)"), std::string::npos) << r.err;
  for (const char* bad : {"1+x:Canvas/Rewarded", "1+5:10,10", "+:Canvas/Rewarded"}) {
    ProgramOutput refused = Run({"--click", bad});
    EXPECT_NE(refused.code, 0) << bad;
    EXPECT_NE(refused.err.find("--click takes"), std::string::npos) << bad << ": " << refused.err;
  }
}

TEST_F(RunClickTest, AMalformedClickIsRefused) {
  ProgramOutput r = Run({"--click", "soon:Canvas/LoadAds"});
  EXPECT_NE(r.code, 0);
  EXPECT_NE(r.err.find("--click takes FRAME:X,Y, FRAME:OBJECT/PATH or FRAME+N:OBJECT/PATH"), std::string::npos) << r.err;
}

}  // namespace
