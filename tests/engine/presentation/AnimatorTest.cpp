// Animators played through a running World: bool transitions move a child over game time, stand still
// at time scale 0, loop, wait for exit times, and bad state-machine data is a load error.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/Log.h"
#include "core/ObjectRef.h"
#include "engine/presentation/PresentationScene.h"
#include "presentation/Animator.h"

using namespace engine;
using presentationtest::PresentationScene;
using ::testing::HasSubstr;

namespace {

// Loads the "Gate" scene and keeps its gate animator at hand. Tests set parameters on it, advance
// frames of 0.02 s and read the door's height, which shows how far the clip has run.
class AnimatorPlay : public PresentationScene {
 protected:
  void SetUp() override {
    Load("Gate");
    gate = At("Gate").GetComponent<Animator>();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the pointer
    // without checking it.
    ASSERT_NE(gate, nullptr);
  }
  // Looks the door up on each call, so it needs the door to exist.
  float DoorY() { return At("Gate/Door").transform().localPosition().y; }
  Animator* gate = nullptr;
};

struct OpenCase {
  int frames;  // of 0.02 s after the parameter is set
  float doorY;
};

class GateOpening : public AnimatorPlay, public ::testing::WithParamInterface<OpenCase> {};

// The door rises 2 m per second, or 0.04 m per frame. One frame already gives 0.04, so the frame
// that takes the transition also advances the new state. 25 frames are 0.5 s and give 1 m. After
// 200 frames the clip is long over, yet the state is still Opening.
TEST_P(GateOpening, SlidesTheDoorChildOverGameTime) {
  Frames(5);
  EXPECT_EQ(gate->currentStateName(), "Closed");
  EXPECT_FLOAT_EQ(DoorY(), 0) << "nothing moves before the parameter is set";
  gate->SetBool("Open", true);
  EXPECT_TRUE(gate->GetBool("Open"));
  Frames(GetParam().frames);
  EXPECT_EQ(gate->currentStateName(), "Opening");
  EXPECT_NEAR(DoorY(), GetParam().doorY, 1e-4);
  EXPECT_NEAR(At("Gate/Door").transform().position().x, 10, 1e-5) << "the curve writes the local position";
}

// The clip runs 0 to 3 m in 1.5 s and holds its last key afterwards.
INSTANTIATE_TEST_SUITE_P(Animator, GateOpening,
                         ::testing::Values(OpenCase{1, 0.04f}, OpenCase{25, 1.0f}, OpenCase{50, 2.0f},
                                           OpenCase{75, 3.0f}, OpenCase{200, 3.0f}));

// 100 frames are 2 s, past the 1.5 s clip, so closing starts from the full 3 m. After 0.5 s the
// door has come down 1 m to 2 m, and 100 frames more bring it to the floor.
TEST_F(AnimatorPlay, ClosingAgainRunsTheOtherTransition) {
  gate->SetBool("Open", true);
  Frames(100);
  gate->SetBool("Open", false);
  Frames(25);
  EXPECT_EQ(gate->currentStateName(), "Closing");
  EXPECT_NEAR(DoorY(), 2.0f, 1e-4);
  Frames(100);
  EXPECT_NEAR(DoorY(), 0.0f, 1e-4);
}

TEST_F(AnimatorPlay, StandsStillWhileTheTimeScaleIsZero) {
  gate->SetBool("Open", true);
  Frames(25);
  ASSERT_NEAR(DoorY(), 1.0f, 1e-4);
  w.clock().timeScale = 0;
  Frames(50);
  EXPECT_NEAR(DoorY(), 1.0f, 1e-4);
  // Changes the parameter during the pause: the closing transition is now due, but with no game
  // time passing it must not be taken.
  gate->SetBool("Open", false);
  Frames(10);
  EXPECT_EQ(gate->currentStateName(), "Opening") << "no transition is taken while paused";
  EXPECT_NEAR(DoorY(), 1.0f, 1e-4);
  // Set back before time runs again; otherwise the first running frame would start closing the
  // door.
  gate->SetBool("Open", true);
  w.clock().timeScale = 1;
  Frames(25);
  EXPECT_NEAR(DoorY(), 2.0f, 1e-4) << "it goes on from where it stopped";
}

// 50 frames of 0.02 s at half speed are 0.5 s of game time, which is 1 m of travel.
TEST_F(AnimatorPlay, SlowMotionSlowsIt) {
  w.clock().timeScale = 0.5;
  gate->SetBool("Open", true);
  Frames(50);
  EXPECT_NEAR(DoorY(), 1.0f, 1e-4);
}

// The state and its clip time outlive the time spent disabled. 25 frames bring the door to 1 m,
// the 30 frames while disabled add nothing, and the next 25 bring it to 2 m.
TEST_F(AnimatorPlay, SwitchedOffItHoldsItsPoseAndGoesOnWhenSwitchedOn) {
  gate->SetBool("Open", true);
  Frames(25);
  gate->SetEnabled(false);
  Frames(25);
  EXPECT_NEAR(DoorY(), 1.0f, 1e-4);
  // Toggles the whole object while the component itself stays disabled, to keep the two switches
  // apart.
  At("Gate").SetActive(false);
  At("Gate").SetActive(true);
  Frames(5);
  EXPECT_NEAR(DoorY(), 1.0f, 1e-4) << "its object coming back does not re-enable a disabled animator";
  gate->SetEnabled(true);
  Frames(25);
  EXPECT_NEAR(DoorY(), 2.0f, 1e-4);
}

TEST_F(AnimatorPlay, UnknownParametersAreIgnoredQuietly) {
  // Created before the misspelt name is used, so anything logged by these calls would be counted.
  LogCapture log;
  gate->SetBool("Opne", true);
  Frames(25);
  EXPECT_FALSE(gate->GetBool("Opne"));
  EXPECT_FALSE(gate->HasParameter("Opne"));
  EXPECT_TRUE(gate->HasParameter("Open"));
  EXPECT_EQ(gate->currentStateName(), "Closed");
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(AnimatorPlay, PlayJumpsToAStateFromItsStart) {
  // Needs no transition or parameter: the gate goes straight from its current state to Closing,
  // whose clip begins at 3 m.
  gate->Play("Closing");
  EXPECT_EQ(gate->currentStateName(), "Closing");
  EXPECT_NEAR(DoorY(), 3.0f, 1e-4) << "the pose is set at once";
  Frames(25);
  EXPECT_NEAR(DoorY(), 2.0f, 1e-4);

  // Starts after the valid Play, so the log covers just the call with the unknown state. That call
  // leaves the current state alone but names the bad state in the log, whereas an unknown
  // parameter is passed over in silence.
  LogCapture log;
  gate->Play("Exploding");
  EXPECT_EQ(gate->currentStateName(), "Closing");
  EXPECT_TRUE(log.Contains("Exploding"));
}

TEST_F(AnimatorPlay, ARemovedChildIsSkipped) {
  // Keeps a reference that turns false on removal, since the path lookup cannot be used once the
  // door is gone.
  ObjectRef<GameObject> door = &At("Gate/Door");
  gate->SetBool("Open", true);
  Frames(10);
  w.Destroy(door.get());
  // 60 frames in all are 1.2 s, still inside the 1.5 s clip, so the curve is running with no door
  // to write to. The state machine must carry on regardless.
  Frames(50);
  EXPECT_FALSE(door);
  EXPECT_EQ(gate->currentStateName(), "Opening");
}

// The lift climbs 1 m in 1 s. At 25 frames it is halfway up; at 55 frames, or 1.1 s, it has passed
// the exit time and rests in Top at 1 m.
TEST_F(AnimatorPlay, ExitTimeAndAnyStateTransitions) {
  Animator* lift = At("Lift").GetComponent<Animator>();
  auto y = [&] { return At("Lift").transform().localPosition().y; };
  lift->SetBool("Go", true);
  Frames(25);
  EXPECT_EQ(lift->currentStateName(), "Rise");
  EXPECT_NEAR(y(), 0.5f, 1e-4);
  Frames(30);
  EXPECT_EQ(lift->currentStateName(), "Top") << "the exit time is the clip's end";
  EXPECT_NEAR(y(), 1.0f, 1e-4) << "a state without a clip keeps the pose it found";
  // Cleared so that the condition which started the rise no longer holds once the lift is back in
  // Idle.
  lift->SetBool("Go", false);
  lift->SetBool("Reset", true);
  Frames(1);
  EXPECT_EQ(lift->currentStateName(), "Idle");
  Frames(5);
  EXPECT_EQ(lift->currentStateName(), "Idle");
  // Six frames of 0.02 s, the one that took the transition included. Reset is still true, so
  // re-entering Idle on each frame would keep restarting this time and it would never reach 0.12.
  EXPECT_NEAR(lift->stateTime(), 0.12, 1e-9) << "an any-state transition never leads back into its own state";
}

struct LoopCase {
  int frames;
  float x;
};

class BeaconLoop : public AnimatorPlay, public ::testing::WithParamInterface<LoopCase> {};

// Position is 2 m per second of the time left after whole loops. 99 frames are 1.98 s and give
// 3.96; 101 frames are 2.02 s, which wraps to 0.02 s and gives 0.04. Frame 100 lies on the seam,
// where rounding could yield either end.
TEST_P(BeaconLoop, WrapsAroundItsLength) {
  Frames(GetParam().frames);
  EXPECT_NEAR(At("Beacon").transform().localPosition().x, GetParam().x, 1e-3);
}

// 4 m over a 2 s loop.
INSTANTIATE_TEST_SUITE_P(Animator, BeaconLoop,
                         ::testing::Values(LoopCase{50, 2.0f}, LoopCase{99, 3.96f}, LoopCase{101, 0.04f},
                                           LoopCase{150, 2.0f}));

TEST_F(AnimatorPlay, UnscaledTimeModeRunsWhilePaused) {
  w.clock().timeScale = 0;
  Frames(25);
  // 25 frames are 0.5 s of unscaled time, which moves the menu although the game clock stands
  // still.
  EXPECT_NEAR(At("Menu").transform().localPosition().z, 2.5f, 1e-4);
  EXPECT_NEAR(DoorY(), 0.0f, 1e-6);
}

struct BadController {
  const char* name;
  // Pasted into the scene text as it is, so it must be a JSON value by itself: an object, or a
  // file name with its quotes.
  const char* controller;  // the Animator's "controller" field
  const char* field;       // expected start of the error's field
  const char* message;     // expected part of the message
};

class AnimatorData : public PresentationScene, public ::testing::WithParamInterface<BadController> {};

// Wraps the controller in a small scene whose animator sits on a child, so the error must carry
// the full path "Root/Gate". Exactly one error is expected: a single mistake must not set off
// follow-up errors.
TEST_P(AnimatorData, BadStateMachinesAreLoadErrors) {
  std::string scene = std::string(R"({"objects": [{"name": "Root", "children": [{"name": "Gate", "components": [
      {"type": "Animator", "fields": {"controller": )") + GetParam().controller + "}}]}]}]}";
  auto errors = ErrorsOf(scene);
  // The message checks for an empty list first, because it is also built when there is no error to
  // print.
  ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "no error" : errors[0].ToString());
  EXPECT_EQ(errors[0].file, "inline.json");
  EXPECT_EQ(errors[0].objectPath, "Root/Gate");
  // Compares just the start, so an error that points deeper into the same field also passes.
  EXPECT_THAT(errors[0].field, ::testing::StartsWith(GetParam().field));
  EXPECT_THAT(errors[0].message, HasSubstr(GetParam().message));
  EXPECT_TRUE(w.roots().empty()) << "nothing of a failed build is left";
}

// Each case breaks one rule and keeps the rest valid. UnknownTarget has an exit time, so it is not
// also reported as firing every frame; the FiresEveryFrame case has neither a condition nor an
// exit time. For BadClipFile the field names the place in the controller that refers to the clip,
// while the position inside the clip file is part of the message.
INSTANTIATE_TEST_SUITE_P(
    Animator, AnimatorData,
    ::testing::Values(
        BadController{"UnknownTarget", R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
                      "controller.transitions[0].to", "no state named 'B'"},
        BadController{"UnknownParameter",
                      R"({"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"to": "B", "when": {"Opn": true}}]})",
                      "controller.transitions[0].when.Opn", "no parameter named 'Opn'"},
        BadController{"FiresEveryFrame", R"({"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"to": "B"}]})",
                      "controller.transitions[0]", "fires every frame"},
        BadController{"NoStates", R"({"parameters": {"Open": false}})", "controller.states", "at least one state"},
        BadController{"UnknownProperty",
                      R"({"states": [{"name": "A", "clip": {"curves": [{"property": "colour", "keys": [{"time": 0, "value": [0, 0, 0]}]}]}}]})",
                      "controller.states[0].clip.curves[0].property", "unknown property 'colour'"},
        BadController{"ShortLength",
                      R"({"states": [{"name": "A", "clip": {"length": 0.5, "curves": [{"property": "scale", "keys": [{"time": 1, "value": [1, 1, 1]}]}]}}]})",
                      "controller.states[0].clip.length", "ends before the last key"},
        BadController{"MissingClipFile", R"({"states": [{"name": "A", "clip": "NoSuchClip"}]})",
                      "controller.states[0].clip", "NoSuchClip.json"},
        BadController{"BadClipFile", R"({"states": [{"name": "A", "clip": "BadKeys"}]})", "controller.states[0].clip",
                      "curves[0].keys[1].time: key times must increase"},
        BadController{"MissingControllerFile", R"("Portcullis")", "controller", "Portcullis.json"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
