// Buttons in a loaded menu scene, clicked by path as a player would: bound calls then listeners in
// order, nothing for inactive, disabled or non-interactable buttons, the selection and its look, and
// one Button per object so a handler added once runs once per tap.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/ObjectRef.h"
#include "engine/ui/UiScene.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/UiInput.h"

using namespace engine;
using uitest::UiScene;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// Tests start from the menu scene after one frame and tap buttons through UiInput, whose result
// says whether the tap was taken. Calls bound in scene data and listeners added in code write to
// one shared journal, so a single list comparison checks both which handlers ran and in what
// order. A frame is run wherever a removal or a changed look has to take effect before it is
// checked. The load-error tests feed inline JSON instead and inspect the reported errors.
class Buttons : public UiScene {
 protected:
  void SetUp() override {
    Load("Menu");
    Frames(1);
  }
};

// The name becomes part of the test's name, so it may hold letters and digits but no spaces. The
// journal is the complete expected list; left empty, it demands that no handler ran.
struct ClickCase {
  const char* name;
  const char* path;
  bool clicks;
  std::vector<std::string> journal;
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second testing::Test
// base beside the one that Buttons already has.
class ClickByPath : public Buttons, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickByPath, RunsBoundCallsThenListenersOnlyWhenTheButtonTakesTaps) {
  GameObject* go = w.FindByPath(GetParam().path);
  // Two rows have no Button to attach to: one path leads to no object, another to an object
  // without a Button. For refused buttons the listener matters as well, since a wrongly taken tap
  // would then show in the journal.
  if (Button* b = go ? go->GetComponent<Button>() : nullptr) b->onClick.AddListener(Writes("listener"));
  EXPECT_EQ(UiInput::Click(w, GetParam().path), GetParam().clicks);
  EXPECT_THAT(journal(), ElementsAreArray(GetParam().journal));
  GameObject* selected = EventSystem::Current(w)->currentSelectedGameObject();
  if (GetParam().clicks) {
    EXPECT_EQ(selected, go) << "a click selects the button";
  } else {
    // SoundToggle is what the scene is expected to have selected at the start, so finding it here
    // means the tap changed nothing.
    EXPECT_EQ(selected, &At("Canvas/Settings/SoundToggle")) << "a refused tap leaves the selection";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Button, ClickByPath,
    ::testing::Values(ClickCase{"Clickable", "Canvas/Panel/Play", true, {"play", "sound", "listener"}},
                      ClickCase{"NotInteractable", "Canvas/Panel/Locked", false, {}},
                      ClickCase{"ObjectInactive", "Canvas/Panel/Hidden", false, {}},
                      ClickCase{"ParentInactive", "Canvas/ClosedPanel/Inner", false, {}},
                      ClickCase{"ButtonDisabled", "Canvas/Panel/Disabled", false, {}},
                      ClickCase{"NoSuchObject", "Canvas/Panel/Quit", false, {}},
                      ClickCase{"NoButtonThere", "Canvas/Bar", false, {}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(Buttons, ATapIsTakenOnceTheButtonBecomesTappable) {
  Button& locked = Get<Button>("Canvas/Panel/Locked");
  EXPECT_FALSE(UiInput::Click(w, "Canvas/Panel/Locked"));
  locked.interactable = true;
  EXPECT_TRUE(UiInput::Click(w, "Canvas/Panel/Locked"));
  // Activating the parent is enough, so Inner itself must already be active in the scene.
  At("Canvas/ClosedPanel").SetActive(true);
  EXPECT_TRUE(UiInput::Click(w, "Canvas/ClosedPanel/Inner"));
  Get<Button>("Canvas/Panel/Disabled").SetEnabled(true);
  EXPECT_TRUE(UiInput::Click(w, "Canvas/Panel/Disabled"));
  // Switching off the root makes Play untappable although nothing on Play changed; "play" is
  // therefore missing from the journal below.
  At("Canvas").SetActive(false);
  EXPECT_FALSE(UiInput::Click(w, "Canvas/Panel/Play"));
  EXPECT_THAT(journal(), ElementsAre("locked", "inner", "disabled"));
}

TEST_F(Buttons, ListenersRunInTheOrderAddedAndCanBeRemoved) {
  Button& play = Get<Button>("Canvas/Panel/Play");
  int first = play.onClick.AddListener(Writes("first"));
  play.onClick.AddListener(Writes("second"));
  UiInput::Click(w, "Canvas/Panel/Play");
  // AddListener's return value is the handle for removal. The journal keeps both taps: four
  // entries from the first, then "play", "sound" and "second" from the second.
  play.onClick.RemoveListener(first);
  UiInput::Click(w, "Canvas/Panel/Play");
  EXPECT_THAT(journal(), ElementsAre("play", "sound", "first", "second", "play", "sound", "second"));
}

TEST_F(Buttons, ARemovedTargetIsSkippedAndTheListenersStillRun) {
  Button& play = Get<Button>("Canvas/Panel/Play");
  play.onClick.AddListener(Writes("listener"));
  // Both bound calls disappear with this object, which leaves the listener as the sole entry, and
  // the tap still counts as taken.
  w.Destroy(&At("Game"));
  Frames(1);
  EXPECT_TRUE(UiInput::Click(w, "Canvas/Panel/Play"));
  EXPECT_THAT(journal(), ElementsAre("listener"));
}

TEST_F(Buttons, AHandlerMayRemoveTheButtonItRunsFrom) {
  // The reference turns null once the object is gone, so it can be tested after the frame, when a
  // raw pointer would dangle.
  ObjectRef<GameObject> panel = &At("Canvas/Panel");
  Get<Button>("Canvas/Panel/Play").onClick.AddListener([&] { w.Destroy(panel.get()); });
  // The handler asks for the removal of its own button's parent in the middle of the click; the
  // call must still finish and report a taken tap.
  EXPECT_TRUE(UiInput::Click(w, "Canvas/Panel/Play"));
  Frames(1);
  EXPECT_FALSE(panel);
  EXPECT_FALSE(UiInput::Click(w, "Canvas/Panel/Play"));
  EXPECT_EQ(EventSystem::Current(w)->currentSelectedGameObject(), nullptr) << "the removed selection reads as null";
}

TEST_F(Buttons, AddingAButtonTwiceKeepsOneSoAHandlerRunsOncePerTap) {
  GameObject& go = w.CreateObject("Share", &At("Canvas").transform());
  // What a pointer hits, clear of the menu's buttons.
  auto* rect = go.AddComponent<RectTransform>();
  rect->anchoredPosition = {0, 200};
  rect->sizeDelta = {100, 50};
  go.AddComponent<Image>();
  Button* first = go.AddComponent<Button>();
  // The second add hands back the existing Button, so the listener added through it below lands on
  // the same click list as one added through first.
  Button* second = go.AddComponent<Button>();
  EXPECT_EQ(first, second);
  EXPECT_EQ(go.GetComponents<Button>().size(), 1u);
  second->onClick.AddListener(Writes("share"));
  EXPECT_TRUE(UiInput::Click(w, "Canvas/Share"));
  EXPECT_TRUE(UiInput::Click(w, "Canvas/Share"));
  EXPECT_THAT(journal(), ElementsAre("share", "share"));

  Button* onDataButton = At("Canvas/Panel/Play").AddComponent<Button>();
  EXPECT_EQ(onDataButton, &Get<Button>("Canvas/Panel/Play")) << "a Button from scene data is reused too";
  onDataButton->onClick.AddListener(Writes("added"));
  // Drops the two "share" entries so that the last check sees a single tap on Play.
  journal().clear();
  UiInput::Click(w, "Canvas/Panel/Play");
  EXPECT_THAT(journal(), ElementsAre("play", "sound", "added"));
}

TEST_F(Buttons, ARemovedButtonMakesRoomForANewOne) {
  GameObject& go = w.CreateObject("Retry");
  Button* old = go.AddComponent<Button>();
  w.Destroy(old);
  // No frame has run since the removal was asked for. The add must not return the outgoing Button,
  // and after the frame the new one has to be alone on the object.
  Button* fresh = go.AddComponent<Button>();
  EXPECT_NE(fresh, old) << "one asked to go is not handed out again";
  Frames(1);
  EXPECT_EQ(go.GetComponents<Button>().size(), 1u);
}

TEST_F(Buttons, ClickableButtonsListsWhatAPlayerCouldTapInHierarchyOrder) {
  // The list is built anew on each call, so the two checks compare the scene before and after the
  // changes between them.
  auto paths = [&] {
    std::vector<std::string> out;
    for (Button* b : UiInput::ClickableButtons(w)) out.push_back(b->gameObject().path());
    return out;
  };
  EXPECT_THAT(paths(), ElementsAre("Canvas/Panel/Play", "Canvas/Panel/Corner"));
  At("Canvas/ClosedPanel").SetActive(true);
  Get<Button>("Canvas/Panel/Play").interactable = false;
  // Order follows the hierarchy, not the moment a button became tappable: Corner sits under Panel,
  // which comes before ClosedPanel.
  EXPECT_THAT(paths(), ElementsAre("Canvas/Panel/Corner", "Canvas/ClosedPanel/Inner"));
  for (Button* b : UiInput::ClickableButtons(w)) EXPECT_TRUE(UiInput::Click(*b));
  EXPECT_THAT(journal(), ElementsAre("corner", "inner"));
}

TEST_F(Buttons, TheLookFollowsSelectionPressAndInteractable) {
  Button& play = Get<Button>("Canvas/Panel/Play");
  Image& face = Get<Image>("Canvas/Panel/Play");
  EXPECT_EQ(play.targetGraphic.get(), &face) << "the graphic on the object is the target by default";
  EXPECT_EQ(play.currentSelectionState(), SelectionState::Normal);
  EXPECT_EQ(face.tint(), Color::White());

  play.OnPointerEnter();
  EXPECT_EQ(play.currentSelectionState(), SelectionState::Highlighted);
  play.OnPointerDown();
  EXPECT_EQ(play.currentSelectionState(), SelectionState::Pressed);
  EXPECT_EQ(face.tint(), (Color{0.5f, 0.5f, 0.5f, 1}));
  play.OnPointerUp();
  EXPECT_TRUE(play.isSelected()) << "a press selects";
  // The pointer has not left yet, so being selected outranks being highlighted.
  EXPECT_EQ(play.currentSelectionState(), SelectionState::Selected);
  EXPECT_EQ(face.tint(), (Color{0.9f, 0.9f, 1, 1}));
  EXPECT_EQ(face.displayColor(), (Color{0.9f, 0.9f, 1, 1}));

  play.interactable = false;
  // The state is worked out from interactable at once, while the tint is checked after a frame.
  // Code that sets the field and reads the tint in the same frame may still see the old colour.
  EXPECT_EQ(play.currentSelectionState(), SelectionState::Disabled);
  Frames(1);
  EXPECT_EQ(face.tint(), play.colors.disabledColor) << "the look reaches the graphic by the frame's end";

  // Getting back to Normal takes three steps: selecting Corner moves the selection away, the exit
  // ends the highlight, and interactable lifts the disabled state. Leaving one out would keep Play
  // in another state.
  Get<Button>("Canvas/Panel/Corner").Select();
  play.OnPointerExit();
  play.interactable = true;
  Frames(1);
  EXPECT_EQ(play.currentSelectionState(), SelectionState::Normal);
  EXPECT_EQ(face.tint(), Color::White());
}

// Both entries bind a valid target and method, so the duplicate is the one thing left to report,
// and the error names the object that holds it.
TEST_F(Buttons, ASecondButtonInDataIsALoadError) {
  auto errors = ErrorsOf(R"({"objects": [{"name": "Game", "components": [{"type": "UiProbe"}]},
      {"name": "Menu", "children": [{"name": "Pause", "components": [
        {"type": "Button", "fields": {"onClick": [{"target": "Game", "method": "BtnAction", "arg": "pause"}]}},
        {"type": "Button", "fields": {"onClick": [{"target": "Game", "method": "BtnAction", "arg": "pause"}]}}]}]}]})");
  ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "no error" : errors[0].ToString());
  EXPECT_EQ(errors[0].objectPath, "Menu/Pause");
  EXPECT_THAT(errors[0].message, HasSubstr("at most one per object"));
}

// The method name differs from the bindable BtnAction by one trailing letter, so a near match must
// not bind. The index in onClick[0] points to the entry within the list, which matters once a
// button has several calls.
TEST_F(Buttons, ClickListsBindOnlyKnownMethods) {
  auto errors = ErrorsOf(R"({"objects": [{"name": "Game", "components": [{"type": "UiProbe"}]},
      {"name": "Quit", "components": [
        {"type": "Button", "fields": {"onClick": [{"target": "Game", "method": "BtnActions", "arg": "quit"}]}}]}]})");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].field, "onClick[0]");
  EXPECT_THAT(errors[0].message, HasSubstr("no bindable method 'BtnActions'"));
}

}  // namespace
