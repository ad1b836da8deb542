#include "ui/Canvas.h"

#include <cmath>
#include <utility>

#include "ui/UiScreen.h"

namespace engine {

float Canvas::ScaleFactor(Vector2 screenSize) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) return 1;
  Vector2 reference = referenceResolution;
  if ((screenSize.x > screenSize.y) != (reference.x > reference.y) && screenSize.x != screenSize.y &&
      reference.x != reference.y)
    std::swap(screenSize.x, screenSize.y);  // measure the turned screen against the reference's own axes
  // Blended in log space, so a screen twice as wide and half as high scales by 1 at 0.5.
  float w = std::log2(screenSize.x / reference.x);
  float h = std::log2(screenSize.y / reference.y);
  return std::exp2(w + (h - w) * math::Clamp01(matchWidthOrHeight));
}

Rect Canvas::RectOn(Vector2 screenSize) const {
  if (screenSize.x <= 0 || screenSize.y <= 0) return {0, 0, referenceResolution.x, referenceResolution.y};
  const Vector2 size = screenSize / ScaleFactor(screenSize);
  return {0, 0, size.x, size.y};
}

Rect Canvas::rect() const { return RectOn(UiScreen::Of(world()).view.size()); }

}  // namespace engine
