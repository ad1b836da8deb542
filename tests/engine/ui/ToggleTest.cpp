// Toggles in a loaded menu scene: a tap flips the value and passes it to bool methods bound in data and
// to listeners; the graphic shows the value; setting without notifying and refused taps call nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/UiScene.h"
#include "ui/EventSystem.h"
#include "ui/Image.h"
#include "ui/Toggle.h"
#include "ui/UiInput.h"

using namespace engine;
using uitest::UiScene;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Checks toggles in the Menu scene, which SetUp loads and steps by one frame before each test. A
// test acts through UiInput, as a player would, or straight on the Toggle, then compares the
// value, the tick's visibility and the journal. The journal belongs to the World and is compared
// whole, so an extra call fails a test as surely as a missing one.
class Toggles : public UiScene {
 protected:
  void SetUp() override {
    Load("Menu");
    Frames(1);
  }
  // Reads the enabled flag of the Image on the child named Check, not whether its object is
  // active, so the toggle asked about needs such a child.
  bool CheckShown(const std::string& toggle) { return Get<Image>(toggle + "/Check").enabled(); }
};

TEST_F(Toggles, TheGraphicShowsTheValueFromTheStart) {
  EXPECT_TRUE(Get<Toggle>("Canvas/Settings/SoundToggle").isOn());
  EXPECT_TRUE(CheckShown("Canvas/Settings/SoundToggle"));
  EXPECT_FALSE(Get<Toggle>("Canvas/Settings/MusicToggle").isOn());
  EXPECT_FALSE(CheckShown("Canvas/Settings/MusicToggle"));
  EXPECT_THAT(journal(), IsEmpty()) << "loading notifies nobody";
}

// The music toggle starts off, so two taps take it on and back off. Each tap must add the scene's
// bound calls first and the listener's line last.
TEST_F(Toggles, ATapPassesTheNewValueToTheBoundMethodThenTheListeners) {
  Toggle& music = Get<Toggle>("Canvas/Settings/MusicToggle");
  music.onValueChanged.AddListener([&](bool on) { journal().push_back(on ? "listener on" : "listener off"); });
  EXPECT_TRUE(UiInput::ClickToggle(w, "Canvas/Settings/MusicToggle"));
  EXPECT_TRUE(music.isOn());
  EXPECT_TRUE(CheckShown("Canvas/Settings/MusicToggle"));
  EXPECT_TRUE(music.isSelected());
  EXPECT_TRUE(UiInput::ClickToggle(w, "Canvas/Settings/MusicToggle"));
  EXPECT_FALSE(CheckShown("Canvas/Settings/MusicToggle"));
  EXPECT_THAT(journal(), ElementsAre("music on", "music changed", "listener on", "music off", "music changed",
                                     "listener off"));
}

// accepted is what SetToggle returns, which is not the same as a change: a toggle already at the
// wanted value accepts and leaves the journal empty.
struct SetCase {
  const char* name;
  const char* path;
  bool value;
  bool accepted;
  bool isOnAfter;
  std::vector<std::string> journal;
};

class SetToggle : public Toggles, public ::testing::WithParamInterface<SetCase> {};

TEST_P(SetToggle, SetsAsAPlayerWouldAndNotifiesOnlyOnAChange) {
  const SetCase& c = GetParam();
  EXPECT_EQ(UiInput::SetToggle(w, c.path, c.value), c.accepted);
  EXPECT_EQ(Get<Toggle>(c.path).isOn(), c.isOnAfter);
  EXPECT_THAT(journal(), ::testing::ElementsAreArray(c.journal));
}

// LockedToggle is off and asked to turn on, so a refusal shows in the value as well as in the
// result.
INSTANTIATE_TEST_SUITE_P(
    Toggle, SetToggle,
    ::testing::Values(SetCase{"TurnOff", "Canvas/Settings/SoundToggle", false, true, false, {"sound off"}},
                      SetCase{"AlreadyOn", "Canvas/Settings/SoundToggle", true, true, true, {}},
                      SetCase{"NotInteractable", "Canvas/Settings/LockedToggle", true, false, false, {}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(Toggles, SettingWithoutNotifyUpdatesTheLookOnly) {
  Toggle& sound = Get<Toggle>("Canvas/Settings/SoundToggle");
  sound.SetIsOnWithoutNotify(false);
  EXPECT_FALSE(sound.isOn());
  EXPECT_FALSE(CheckShown("Canvas/Settings/SoundToggle"));
  // The quiet call already made the value false, so this one changes nothing; only the later step
  // to true may write a line.
  sound.SetIsOn(false);
  EXPECT_THAT(journal(), IsEmpty()) << "no change, no call";
  sound.SetIsOn(true);
  EXPECT_THAT(journal(), ElementsAre("sound on"));
}

TEST_F(Toggles, AnInactiveToggleTakesNoTap) {
  At("Canvas/Settings").SetActive(false);
  EXPECT_FALSE(UiInput::ClickToggle(w, "Canvas/Settings/SoundToggle"));
  // Asks for false because the toggle is on: a request that got through would show in isOn below.
  EXPECT_FALSE(UiInput::SetToggle(w, "Canvas/Settings/SoundToggle", false));
  EXPECT_FALSE(UiInput::ClickToggle(w, "Canvas/Panel/Play")) << "a button is no toggle";
  EXPECT_TRUE(Get<Toggle>("Canvas/Settings/SoundToggle").isOn());
  EXPECT_THAT(journal(), IsEmpty());
}

TEST_F(Toggles, AddingAToggleTwiceKeepsOne) {
  GameObject& go = w.CreateObject("Vibrate", &At("Canvas").transform());
  go.AddComponent<Image>();  // what a pointer hits
  Toggle* a = go.AddComponent<Toggle>();
  // The second add must hand back the first toggle.
  EXPECT_EQ(go.AddComponent<Toggle>(), a);
  int calls = 0;
  a->onValueChanged.AddListener([&](bool) { ++calls; });
  UiInput::ClickToggle(w, "Canvas/Vibrate");
  EXPECT_EQ(calls, 1);
}

}  // namespace
