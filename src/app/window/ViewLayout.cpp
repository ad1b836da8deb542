/*
 * Converts positions between window, frame buffer and canvas, flipping y between the window's
 * upper-left origin and the lower-left one of the others. Fill builds the layout; the conversions
 * only read it.
 */
#include "app/window/ViewLayout.h"

#include <algorithm>

#include "ui/Canvas.h"
#include "ui/UiPicker.h"

namespace app {

using engine::Rect;
using engine::Vector2;

ViewLayout ViewLayout::Fill(Vector2 framebufferPixels, Vector2 windowPoints) {
  ViewLayout l;
  // Sizes of at least 1 keep pixelRatio and the divisions by it finite, even for a zero-sized
  // window.
  l.framebuffer = glm::max(glm::round(framebufferPixels), Vector2(1));
  l.window = glm::max(windowPoints, Vector2(1));
  l.view = {0, 0, l.framebuffer.x, l.framebuffer.y};
  return l;
}

Vector2 ViewLayout::pixelRatio() const { return framebuffer / window; }

Vector2 ViewLayout::WindowToFramebuffer(Vector2 p) const {
  Vector2 r = pixelRatio();
  // With 2560x1440 pixels for 1280x720 points, (100, 50) becomes (200, 1440 - 100 = 1340).
  return {p.x * r.x, framebuffer.y - p.y * r.y};
}

Vector2 ViewLayout::FramebufferToWindow(Vector2 p) const {
  Vector2 r = pixelRatio();
  return {p.x / r.x, (framebuffer.y - p.y) / r.y};
}

float ViewLayout::CanvasScale(const engine::Canvas& canvas) const { return canvas.ScaleFactor(view.size()); }

Rect ViewLayout::CanvasToFramebuffer(const engine::Canvas& canvas, const Rect& r) const {
  return engine::CanvasToScreen(canvas, r, view);
}

Vector2 ViewLayout::WindowToCanvas(const engine::Canvas& canvas, Vector2 windowPoint) const {
  return (WindowToFramebuffer(windowPoint) - view.min()) / CanvasScale(canvas);
}

engine::ScreenSize ViewLayout::PhoneScreen() const {
  return engine::ScreenSize::Phone(int(view.width), int(view.height));
}

}  // namespace app
