#pragma once
// The root of a widget tree. Widgets are laid out in its reference units (referenceResolution), which
// the window scales to the screen as a canvas scaler does: between fitting the width (0) and the
// height (1) by matchWidthOrHeight.
#include "core/Component.h"
#include "core/Math.h"
#include "ui/Rect.h"

namespace engine {

class Canvas : public Component {
 public:
  /// Layout size in reference units [Limit: both > 0].
  Vector2 referenceResolution{1280, 720};
  /// 0 scales by the width, 1 by the height, between them a blend [Limit: 0 to 1].
  float matchWidthOrHeight = 0.5f;
  /// Canvases with a higher order draw over lower ones.
  int sortingOrder = 0;

  /// The canvas's own rectangle: (0, 0) to referenceResolution.
  Rect rect() const { return {0, 0, referenceResolution.x, referenceResolution.y}; }
  /// Screen pixels per reference unit for a screen of that size in pixels.
  float ScaleFactor(Vector2 screenSize) const;
};

}  // namespace engine
