// A tap by path goes through the same hit test as the window's pointer: at the widget's centre on the
// World's screen, the topmost graphic that takes raycasts decides; a covered, off-screen or canvas-less
// widget is not pressed, and the log says what took the tap instead.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/Log.h"
#include "engine/ui/UiScene.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/UiInput.h"
#include "ui/UiPicker.h"

namespace uitest {
namespace {

using engine::GameObject;
using engine::UiInput;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class HitTest : public UiScene {
 protected:
  void SetUp() override {
    Load("Menu");
    Frames(1);
  }
  /// An image at a canvas position (reference units from the canvas's centre), drawn over what came before.
  GameObject& Cover(const char* name, engine::Vector2 at, engine::Vector2 size, bool raycast = true) {
    GameObject& go = w.CreateObject(name, &At("Canvas").transform());
    auto* rect = go.AddComponent<engine::RectTransform>();
    rect->anchoredPosition = at;
    rect->sizeDelta = size;
    go.AddComponent<engine::Image>()->raycastTarget = raycast;
    return go;
  }
};

TEST_F(HitTest, AWidgetUnderAnotherGraphicIsNotPressedAndTheLogNamesWhatCoversIt) {
  engine::LogCapture log;
  GameObject& cover = Cover("Sheet", {0, -50}, {300, 200});
  EXPECT_FALSE(UiInput::Click(w, "Canvas/Panel/Play"));
  EXPECT_EQ(log.Count("A click on Canvas/Panel/Play lands on Canvas/Sheet, which covers it"), 1);
  EXPECT_THAT(journal(), IsEmpty());

  // A graphic that takes no raycasts lets the tap through, as it does the pointer's.
  cover.GetComponent<engine::Image>()->raycastTarget = false;
  EXPECT_TRUE(UiInput::Click(w, "Canvas/Panel/Play"));
  cover.SetActive(false);
  EXPECT_TRUE(UiInput::Click(w, "Canvas/Panel/Play"));
  EXPECT_THAT(journal(), ElementsAre("play", "sound", "play", "sound"));
}

TEST_F(HitTest, ATapByPathAndAPointerAtTheWidgetsCentreReachTheSameWidget) {
  for (const engine::Rect view : {engine::Rect{0, 0, 1280, 720}, engine::Rect{0, 0, 540, 960}}) {
    SCOPED_TRACE(view.width);
    engine::UiScreen::Of(w).view = view;
    engine::Rect rect;
    ASSERT_TRUE(engine::WidgetRect(At("Canvas/Panel/Play"), view, rect));
    EXPECT_EQ(engine::PickAt(w, view, rect.center()).widget, &Get<engine::Button>("Canvas/Panel/Play"));
    EXPECT_TRUE(UiInput::Click(w, "Canvas/Panel/Play"));
  }
}

TEST_F(HitTest, AWidgetWhoseCentreIsOffTheScreenIsNotPressed) {
  engine::LogCapture log;
  GameObject& far = Cover("Far", {5000, 0}, {100, 50});
  far.AddComponent<engine::Button>()->onClick.AddListener([this] { journal().push_back("far"); });
  EXPECT_FALSE(UiInput::Click(w, "Canvas/Far"));
  EXPECT_EQ(log.Count("A click on Canvas/Far reaches nothing: its centre is off the screen"), 1);
  EXPECT_THAT(journal(), IsEmpty());
}

}  // namespace
}  // namespace uitest
