#include "ui/Canvas.h"

#include <cmath>

namespace engine {

float Canvas::ScaleFactor(Vector2 screenSize) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) return 1;
  // Blended in log space, so a screen twice as wide and half as high scales by 1 at 0.5.
  float w = std::log2(screenSize.x / referenceResolution.x);
  float h = std::log2(screenSize.y / referenceResolution.y);
  return std::exp2(w + (h - w) * math::Clamp01(matchWidthOrHeight));
}

}  // namespace engine
