// Clicks mapped from the window to widgets: the last-drawn graphic under the point decides, a click on
// a child reaches the button or toggle above it, a backdrop drawn over a button swallows the click,
// graphics that take no raycasts let it through, and a point off the view takes nothing.
#include <gtest/gtest.h>

#include "app/window/WidgetPicker.h"
#include "ui/Button.h"
#include "ui/Toggle.h"
#include "window/WindowScene.h"

using namespace app;
using engine::Vector2;

namespace {

class Picker : public windowtest::WindowScene {
 protected:
  void SetUp() override {
    Load("Draw");
    Frames(1);
  }
  // The fixture's canvas is 1000 by 500; this high-DPI window is that in points, twice it in pixels.
  ViewLayout layout = ViewLayout::Fill({2000, 1000}, {1000, 500});
  // A point in canvas units as a window point (upper-left origin).
  Vector2 Window(Vector2 canvas) const { return {canvas.x, 500 - canvas.y}; }
  engine::Selectable* Pick(Vector2 canvas) { return WidgetAt(w, layout, layout.WindowToFramebuffer(Window(canvas))); }
};

TEST_F(Picker, FindsTheButtonUnderTheClickThroughAGraphicThatTakesNoRaycasts) {
  // "Go" is 100 by 50 in the lower-right corner, under "Veil", which lets clicks through.
  EXPECT_EQ(Pick({940, 35}), &Get<engine::Button>("Hud/Go"));
  // Its caption has no button of its own: the click goes to the button above it.
  EXPECT_EQ(Pick({895, 15}), &Get<engine::Button>("Hud/Go"));
}

TEST_F(Picker, AClickOnAChildReachesTheToggleAboveIt) {
  auto& sound = Get<engine::Toggle>("Hud/Sound");
  ASSERT_TRUE(sound.isOn());
  Vector2 p = layout.WindowToFramebuffer(Window({225, 35}));
  EXPECT_EQ(WidgetAt(w, layout, p), &sound);
  EXPECT_TRUE(ClickAt(w, layout, p));
  EXPECT_FALSE(sound.isOn());
}

TEST_F(Picker, ClicksThatReachNoWidgetThatTakesTapsDoNothing) {
  EXPECT_EQ(Pick({60, 35}), nullptr) << "a button that is not interactable";
  EXPECT_EQ(Pick({965, 465}), nullptr) << "a button under a backdrop drawn after it";
  EXPECT_EQ(Pick({500, 250}), nullptr) << "only the backdrop";
  EXPECT_EQ(WidgetAt(w, layout, {1900, 1150}), nullptr) << "above the view";
  At("Hud/Cover").SetActive(false);
  EXPECT_EQ(Pick({965, 465}), &Get<engine::Button>("Hud/Under")) << "with the backdrop gone";
}

TEST_F(Picker, AClickPressesTheButtonOnce) {
  int pressed = 0;
  Get<engine::Button>("Hud/Go").onClick.AddListener([&] { ++pressed; });
  EXPECT_TRUE(ClickAt(w, layout, layout.WindowToFramebuffer(Window({940, 35}))));
  EXPECT_EQ(pressed, 1);
  EXPECT_FALSE(ClickAt(w, layout, layout.WindowToFramebuffer(Window({60, 35}))));
  EXPECT_EQ(pressed, 1);
}

}  // namespace
