#pragma once
// Where the game's view sits in the window: the whole frame buffer, which every canvas fills (its
// scaler sets the scale). High-DPI windows have more frame buffer pixels than window points; mouse and
// touch positions come in points and are mapped here.
#include "core/Math.h"
#include "device/DeviceSettings.h"
#include "ui/Rect.h"

namespace engine {
class Canvas;
}

namespace app {

struct ViewLayout {
  /// Frame buffer size in pixels.
  engine::Vector2 framebuffer{1280, 720};
  /// Window size in points (the unit of mouse positions).
  engine::Vector2 window{1280, 720};
  /// The game's view in frame buffer pixels, lower-left origin.
  engine::Rect view{0, 0, 1280, 720};

  /// The layout for a frame buffer and window of those sizes: the view is the whole frame buffer.
  static ViewLayout Fill(engine::Vector2 framebufferPixels, engine::Vector2 windowPoints);
  /// Frame buffer pixels per window point (1 on ordinary screens, 2 on many high-DPI ones).
  engine::Vector2 pixelRatio() const;
  /// A window point (upper-left origin, as mouse events give it) in frame buffer pixels (lower-left origin).
  engine::Vector2 WindowToFramebuffer(engine::Vector2 windowPoint) const;
  /// A frame buffer pixel (lower-left origin) in window points (upper-left origin).
  engine::Vector2 FramebufferToWindow(engine::Vector2 pixel) const;
  /// Frame buffer pixels per canvas unit of a canvas drawn in the view.
  float CanvasScale(const engine::Canvas& canvas) const;
  /// A canvas rectangle (canvas units) in frame buffer pixels; the canvas fills the view.
  engine::Rect CanvasToFramebuffer(const engine::Canvas& canvas, const engine::Rect& canvasRect) const;
  /// A window point in a canvas's units (lower-left origin).
  engine::Vector2 WindowToCanvas(const engine::Canvas& canvas, engine::Vector2 windowPoint) const;
  /// The phone screen the view stands for (ScreenSize::Phone of its pixels).
  engine::ScreenSize PhoneScreen() const;
};

}  // namespace app
