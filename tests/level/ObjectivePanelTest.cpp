// The objective panel: typing one UTF-16 unit per frame from the level's first frame, the freeze one frame
// after the last unit, and the player's OK.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Time.h"
#include "level/LevelScene.h"
#include "presentation/AudioSource.h"
#include "ui/Text.h"

namespace leveltest {
namespace {

// Steps the level's objective panel frame by frame and checks the shown text, the OK control, the
// time scale and the play time against each other. Tests that watch the typing or the freeze use
// Load, because Begin already steps through both and presses OK. The others start with Begin on
// level 1, whose empty objective brings OK up without any typing.
const std::string kPanel = "Canvas/Objective/Panel";
const std::string kText = "Canvas/Objective/Panel/Text";
const std::string kOk = "Canvas/Objective/Panel/Ok";

class ObjectivePanelTest : public LevelScene {
 protected:
  std::string Shown() { return Get<engine::Text>(kText).text; }
};

TEST_F(ObjectivePanelTest, TwelveCharactersAreTypedInTwelveFramesAndTheGameFreezesOneFrameLater) {
  const std::string objective = "Clear 3 bots";  // level 0's objective
  // The loop below counts to twelve, so a changed fixture text should stop the test here.
  ASSERT_EQ(objective.size(), 12u);
  Load("Gameplay");
  EXPECT_FALSE(Active(kPanel)) << "shown before the first frame, not at activation";
  for (size_t frame = 1; frame <= 12; ++frame) {
    Frames(1);
    EXPECT_TRUE(Active(kPanel));
    EXPECT_EQ(Shown(), objective.substr(0, frame)) << "frame " << frame;
    EXPECT_FALSE(Active(kOk));
    EXPECT_EQ(engine::Time::timeScale(), 1) << "the game runs while typing";
  }
  // Twelve frames of 0.02 s give 0.24 s of play time.
  EXPECT_NEAR(gm().gameplayTime, 12 * 0.02f, 1e-4f) << "and the play time advances";
  Frames(1);
  EXPECT_TRUE(Active(kOk));
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_EQ(Shown(), objective);
  const float frozenAt = gm().gameplayTime;
  const double gameTime = w.clock().time;
  // A full second of real time, 50 frames of 0.02 s, must leave both clocks where they were.
  Frames(50);
  EXPECT_EQ(gm().gameplayTime, frozenAt) << "the play time stands still while waiting for OK";
  EXPECT_EQ(w.clock().time, gameTime);
  EXPECT_FALSE(statics().isAim);
}

TEST_F(ObjectivePanelTest, AnEmptyObjectiveFreezesBeforeTheFirstUpdate) {
  saved().SetInt("LevelNo", 1);  // level 1's objective is empty
  Load("Gameplay");
  // One frame is enough here, against thirteen for the twelve characters above: with nothing to
  // type, the panel freezes the game in the frame that shows it.
  Frames(1);
  EXPECT_TRUE(Active(kOk));
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_EQ(Shown(), "");
  const double gameTime = w.clock().time;
  Frames(20);
  EXPECT_EQ(w.clock().time, gameTime);
}

struct OkCase {
  const char* name;
  int sound;  // -1: never saved
  bool plays;
};
std::ostream& operator<<(std::ostream& os, const OkCase& c) { return os << c.name; }

class OkTest : public ObjectivePanelTest, public ::testing::WithParamInterface<OkCase> {};

TEST_P(OkTest, OkLetsTheLevelRunAndThePlayerAim) {
  const OkCase& c = GetParam();
  // A negative value skips the write, so the key stays absent and the default is tested.
  if (c.sound >= 0) saved().SetInt("Sound", c.sound);
  Begin("Gameplay", 1);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_TRUE(statics().isAim);
  EXPECT_FALSE(At(kOk).activeSelf());
  EXPECT_FALSE(At(kPanel).activeSelf());
  auto& source = Get<engine::AudioSource>("Canvas/Objective");
  int okSounds = 0;
  // Each matching voice adds one, as the bool converts to 0 or 1.
  for (const auto& voice : source.voices()) okSounds += voice.oneShot && voice.clip.name() == "OkSound";
  EXPECT_EQ(okSounds, c.plays ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Sound, OkTest,
                         ::testing::Values(OkCase{"Default", -1, true}, OkCase{"On", 1, true}, OkCase{"Off", 0, false},
                                           OkCase{"OtherValueIsOff", 3, false}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(ObjectivePanelTest, OkOverridesAPauseAndTypingOverridesOk) {
  Load("Gameplay");
  Frames(3);
  engine::Time::SetTimeScale(0);  // paused while typing: routines still run each frame
  auto& panel = *level::ObjectivePanelController::Statics(w).instance;
  // Called directly, since the OK control is not shown while the text is being typed.
  panel.OK();
  EXPECT_EQ(engine::Time::timeScale(), 1) << "OK writes 1 whatever paused the game";
  // Three of the twelve units are typed by now, so nine frames finish the text and a tenth freezes
  // the game; twenty leave room.
  Frames(20);
  EXPECT_EQ(engine::Time::timeScale(), 0) << "the typing's end writes 0 after it";
}

// A surrogate pair is two units: its character appears at the second of its two frames.
TEST_F(ObjectivePanelTest, TypingCountsUtf16Units) {
  Begin("Gameplay", 1);
  auto& panel = *level::ObjectivePanelController::Statics(w).instance;
  panel.ShowObjectivePanel("a\xF0\x9F\x98\x80\xC3\xA9");  // "a", U+1F600, "é"
  EXPECT_EQ(Shown(), "a") << "the first unit at once";
  // Four units in all: one for "a", two for the pair, one for the last letter. The first frame
  // adds only half of the pair, so the text still reads "a".
  const std::vector<std::string> frames = {"a", "a\xF0\x9F\x98\x80", "a\xF0\x9F\x98\x80\xC3\xA9"};
  for (const std::string& expected : frames) {
    Frames(1);
    EXPECT_EQ(Shown(), expected);
    EXPECT_FALSE(Active(kOk));
  }
  Frames(1);
  EXPECT_TRUE(Active(kOk));
}

}  // namespace
}  // namespace leveltest
