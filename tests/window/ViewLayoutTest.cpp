// The view that fills the window and the mapping of window points (mouse, touch) to frame buffer
// pixels and canvas units, on ordinary, high-DPI, square, wide and portrait windows.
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
  Vector2 canvasPoint;  // on a 1920 by 1080 canvas scaled by its short side
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class Fill : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Fill, FillsTheWindowAndMapsPointsIntoTheCanvas) {
  const LayoutCase& c = GetParam();
  ViewLayout l = ViewLayout::Fill(c.framebuffer, c.window);
  EXPECT_EQ(l.view, c.view);
  engine::Canvas canvas;
  canvas.referenceResolution = {1920, 1080};
  canvas.matchWidthOrHeight = 1;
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
    Windows, Fill,
    ::testing::Values(
        // The window's middle is the canvas's middle; window y grows downwards, canvas y upwards.
        LayoutCase{"same_aspect", {1280, 720}, {1280, 720}, {0, 0, 1280, 720}, {640, 360}, {960, 540}},
        LayoutCase{"top_left_corner", {1280, 720}, {1280, 720}, {0, 0, 1280, 720}, {0, 0}, {0, 1080}},
        LayoutCase{"high_dpi", {2560, 1440}, {1280, 720}, {0, 0, 2560, 1440}, {320, 180}, {480, 810}},
        // No bars: the canvas grows along the long side, at the scale its short side sets.
        LayoutCase{"square", {1000, 1000}, {1000, 1000}, {0, 0, 1000, 1000}, {0, 1000}, {0, 0}},
        LayoutCase{"wide", {2000, 720}, {2000, 720}, {0, 0, 2000, 720}, {2000, 0}, {3000, 1080}},
        // Portrait: the short side (540) meets the reference's short side (1080), so the canvas is
        // 1080 by 1920 units.
        LayoutCase{"portrait", {540, 960}, {540, 960}, {0, 0, 540, 960}, {540, 0}, {1080, 1920}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(ViewLayout, ADegenerateWindowStillHasAView) {
  ViewLayout l = ViewLayout::Fill({0, 0}, {0, 0});
  EXPECT_GE(l.view.width, 1);
  EXPECT_GE(l.view.height, 1);
}

TEST(ViewLayout, StandsForAPhoneScreenWithTheDensityOfItsShortSide) {
  struct Case {
    engine::Vector2 framebuffer;
    engine::ScreenSize want;
  };
  for (const Case& c : {
           Case{{1920, 1080}, {1920, 1080, 420}},  // the phone itself
           Case{{1280, 720}, {1280, 720, 280}},
           Case{{540, 960}, {540, 960, 210}},  // portrait
           Case{{2560, 1440}, {2560, 1440, 560}},
       }) {
    engine::ScreenSize s = ViewLayout::Fill(c.framebuffer, c.framebuffer).PhoneScreen();
    EXPECT_EQ(s.width, c.want.width);
    EXPECT_EQ(s.height, c.want.height);
    EXPECT_FLOAT_EQ(s.dpi, c.want.dpi) << c.framebuffer.x << "x" << c.framebuffer.y;
    EXPECT_NEAR(static_cast<float>(std::min(s.width, s.height) * 160) / s.dpi, 411.4f, 0.1f) << "the short side in units";
  }
}

}  // namespace
