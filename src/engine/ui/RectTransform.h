#pragma once
// Where a widget sits inside its parent's rectangle: anchors as fractions of the parent, a pivot as a
// fraction of itself, and a position and size delta in reference units, as UI layouts do it.
#include "core/Component.h"
#include "core/Math.h"
#include "ui/Rect.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  /// Pivot offset from the anchor reference point, in reference units.
  Vector2 anchoredPosition{0, 0};
  /// Size beyond the anchors' span, in reference units (the size itself when both anchors meet).
  Vector2 sizeDelta{100, 100};
  Vector2 pivot{0.5f, 0.5f};

  /// This widget's rectangle inside a parent rectangle, in the parent's units.
  Rect RectIn(const Rect& parent) const;
  /// The rectangle in the nearest canvas's units (lower left at 0, 0) on the World's screen. Objects
  /// between without a RectTransform pass their parent's rectangle through; without a canvas the
  /// parent area is empty.
  Rect canvasRect() const;
  /// The same on a screen of that size in pixels.
  Rect RectOn(Vector2 screenSize) const;
  /// The nearest Canvas on this object or above; null when none.
  Canvas* canvas() const;
};

}  // namespace engine
