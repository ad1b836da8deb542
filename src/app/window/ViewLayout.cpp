#include "app/window/ViewLayout.h"

#include <algorithm>
#include <cmath>

#include "ui/Canvas.h"
#include "ui/UiPicker.h"

namespace app {

using engine::Rect;
using engine::Vector2;

ViewLayout ViewLayout::Letterbox(Vector2 framebufferPixels, Vector2 windowPoints, float aspect) {
  ViewLayout l;
  l.framebuffer = glm::max(framebufferPixels, Vector2(1));
  l.window = glm::max(windowPoints, Vector2(1));
  if (!(aspect > 0)) aspect = l.framebuffer.x / l.framebuffer.y;
  float w = l.framebuffer.x, h = l.framebuffer.x / aspect;
  if (h > l.framebuffer.y) {
    h = l.framebuffer.y;
    w = h * aspect;
  }
  // Whole pixels, so the bars and the view never share a half-covered column.
  w = std::max(1.0f, std::round(w));
  h = std::max(1.0f, std::round(h));
  l.view = {std::floor((l.framebuffer.x - w) * 0.5f), std::floor((l.framebuffer.y - h) * 0.5f), w, h};
  return l;
}

Vector2 ViewLayout::pixelRatio() const { return framebuffer / window; }

Vector2 ViewLayout::WindowToFramebuffer(Vector2 p) const {
  Vector2 r = pixelRatio();
  return {p.x * r.x, framebuffer.y - p.y * r.y};
}

Vector2 ViewLayout::FramebufferToWindow(Vector2 p) const {
  Vector2 r = pixelRatio();
  return {p.x / r.x, (framebuffer.y - p.y) / r.y};
}

bool ViewLayout::InView(Vector2 windowPoint) const { return view.Contains(WindowToFramebuffer(windowPoint)); }

float ViewLayout::CanvasScale(const engine::Canvas& canvas) const { return canvas.ScaleFactor(view.size()); }

Rect ViewLayout::CanvasToFramebuffer(const engine::Canvas& canvas, const Rect& r) const {
  return engine::CanvasToScreen(canvas, r, view);
}

Vector2 ViewLayout::WindowToCanvas(const engine::Canvas& canvas, Vector2 windowPoint) const {
  float s = CanvasScale(canvas);
  Vector2 origin = view.center() - canvas.referenceResolution * s * 0.5f;
  return (WindowToFramebuffer(windowPoint) - origin) / s;
}

engine::ScreenSize ViewLayout::PhoneScreen() const {
  int w = std::max(1, int(view.width)), h = std::max(1, int(view.height));
  return {w, h, 420.0f * float(std::min(w, h)) / 1080.0f};
}

}  // namespace app
