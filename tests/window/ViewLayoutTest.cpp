// The letterboxed view and the mapping of window points (mouse, touch) to frame buffer pixels and
// canvas units, on ordinary and high-DPI windows.
#include <gtest/gtest.h>

#include "app/window/ViewLayout.h"
#include "ui/Canvas.h"

using namespace app;
using engine::Rect;
using engine::Vector2;

namespace {

struct LayoutCase {
  const char* name;
  Vector2 framebuffer;
  Vector2 window;
  Rect view;
  Vector2 windowPoint;  // where a click lands
  Vector2 canvasPoint;  // on a 1920 by 1080 canvas
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class Letterbox : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Letterbox, KeepsTheAspectAndMapsPointsIntoTheCanvas) {
  const LayoutCase& c = GetParam();
  ViewLayout l = ViewLayout::Letterbox(c.framebuffer, c.window, 16.0f / 9.0f);
  EXPECT_EQ(l.view, c.view);
  engine::Canvas canvas;
  canvas.referenceResolution = {1920, 1080};
  Vector2 p = l.WindowToCanvas(canvas, c.windowPoint);
  EXPECT_NEAR(p.x, c.canvasPoint.x, 0.01);
  EXPECT_NEAR(p.y, c.canvasPoint.y, 0.01);
  // And back: the canvas point drawn lands where the window point is.
  Rect r = l.CanvasToFramebuffer(canvas, {p.x, p.y, 0, 0});
  Vector2 fb = l.WindowToFramebuffer(c.windowPoint);
  EXPECT_NEAR(r.x, fb.x, 0.01);
  EXPECT_NEAR(r.y, fb.y, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, Letterbox,
    ::testing::Values(
        // The window's middle is the canvas's middle; window y grows downwards, canvas y upwards.
        LayoutCase{"same_aspect", {1280, 720}, {1280, 720}, {0, 0, 1280, 720}, {640, 360}, {960, 540}},
        LayoutCase{"top_left_corner", {1280, 720}, {1280, 720}, {0, 0, 1280, 720}, {0, 0}, {0, 1080}},
        LayoutCase{"high_dpi", {2560, 1440}, {1280, 720}, {0, 0, 2560, 1440}, {320, 180}, {480, 810}},
        LayoutCase{"square_has_bars_above_and_below", {1000, 1000}, {1000, 1000}, {0, 218, 1000, 563}, {500, 500.5f}, {960, 540}},
        LayoutCase{"wide_has_bars_at_the_sides", {2000, 720}, {2000, 720}, {360, 0, 1280, 720}, {360, 720}, {0, 0}},
        LayoutCase{"a_point_on_a_bar_is_outside_the_canvas", {2000, 720}, {2000, 720}, {360, 0, 1280, 720}, {0, 360}, {-540, 540}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ViewLayout, TellsPointsOnTheBarsFromPointsInTheView) {
  ViewLayout l = ViewLayout::Letterbox({1000, 1000}, {500, 500}, 16.0f / 9.0f);
  EXPECT_EQ(l.pixelRatio(), Vector2(2, 2));
  EXPECT_TRUE(l.InView({250, 250}));
  EXPECT_FALSE(l.InView({250, 20})) << "the bar above";
  EXPECT_FALSE(l.InView({250, 480})) << "the bar below";
}

TEST(ViewLayout, ADegenerateWindowStillHasAView) {
  ViewLayout l = ViewLayout::Letterbox({0, 0}, {0, 0}, 0);
  EXPECT_GE(l.view.width, 1);
  EXPECT_GE(l.view.height, 1);
}

TEST(ViewLayout, StandsForAPhoneScreenWithTheDensityOfItsShortSide) {
  struct Case {
    engine::Vector2 framebuffer;
    float aspect;
    engine::ScreenSize want;
  };
  for (const Case& c : {
           Case{{1920, 1080}, 16.0f / 9.0f, {1920, 1080, 420}},  // the phone itself
           Case{{1280, 720}, 16.0f / 9.0f, {1280, 720, 280}},
           Case{{1280, 720}, 9.0f / 16.0f, {405, 720, 157.5f}},  // a portrait scene between bars
           Case{{2560, 1440}, 16.0f / 9.0f, {2560, 1440, 560}},
       }) {
    engine::ScreenSize s = ViewLayout::Letterbox(c.framebuffer, c.framebuffer, c.aspect).PhoneScreen();
    EXPECT_EQ(s.width, c.want.width);
    EXPECT_EQ(s.height, c.want.height);
    EXPECT_FLOAT_EQ(s.dpi, c.want.dpi) << c.framebuffer.x << "x" << c.framebuffer.y;
    EXPECT_NEAR(std::min(s.width, s.height) * 160 / s.dpi, 411.4f, 0.1f) << "the short side in units";
  }
}

}  // namespace
