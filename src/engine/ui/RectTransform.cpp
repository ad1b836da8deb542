/*
 * Resolves a widget's rectangle from its nearest canvas down through each RectTransform between,
 * anew on every call.
 */
#include "ui/RectTransform.h"

#include <vector>

#include "core/GameObject.h"
#include "ui/Canvas.h"
#include "ui/UiScreen.h"

namespace engine {

// With the default anchors, pivot and size in a 1280 by 720 parent at (0, 0), both anchors land on
// (640, 360) and the corner on (590, 310).
Rect RectTransform::RectIn(const Rect& parent) const {
  Vector2 lo = parent.min() + anchorMin * parent.size();
  Vector2 hi = parent.min() + anchorMax * parent.size();
  Vector2 size = hi - lo + sizeDelta;
  Vector2 pivotAt = lo + (hi - lo) * pivot + anchoredPosition;
  Vector2 corner = pivotAt - size * pivot;
  return {corner.x, corner.y, size.x, size.y};
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

Rect RectTransform::canvasRect() const { return RectOn(UiScreen::Of(world()).view.size()); }

Rect RectTransform::RectOn(Vector2 screenSize) const {
  std::vector<const RectTransform*> chain;
  Rect area;
  for (const Transform* t = &transform(); t; t = t->parent()) {
    const GameObject& go = t->gameObject();
    // Checked before the RectTransform, so one on the canvas's own object adds nothing.
    if (const Canvas* c = go.GetComponent<Canvas>()) {
      area = c->RectOn(screenSize);
      break;
    }
    if (const RectTransform* rt = go.GetComponent<RectTransform>()) chain.push_back(rt);
  }
  // Gathered child first, so applied backwards, each result the next one's parent.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) area = (*it)->RectIn(area);
  return area;
}

}  // namespace engine
