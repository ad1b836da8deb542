/*
 * Finds what a click lands on by walking the object tree in drawing order and testing each
 * graphic's screen rectangle. DrawnCanvases gives the order, WidgetRect the rectangles, and
 * SelectableAbove turns the graphic hit into a button or toggle. Reachable and PressAt both go
 * through PickAt, so they agree on what covers what.
 */
#include "ui/UiPicker.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "core/GameObject.h"
#include "core/World.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Graphic.h"
#include "ui/RectTransform.h"
#include "ui/Toggle.h"

namespace engine {

namespace {

// Parents come before their children, and an inactive object or a false from visit skips the whole
// subtree.
void Walk(GameObject& go, const std::function<bool(GameObject&)>& visit) {
  if (!go.activeInHierarchy() || !visit(go)) return;
  for (Transform* child : go.transform().children()) Walk(child->gameObject(), visit);
}

Selectable* SelectableAbove(GameObject& go) {
  for (Transform* t = &go.transform(); t; t = t->parent()) {
    GameObject& o = t->gameObject();
    if (auto* b = o.GetComponent<Button>(); b && b->isActiveAndEnabled()) return b;
    if (auto* g = o.GetComponent<Toggle>(); g && g->isActiveAndEnabled()) return g;
    // Tested after the widgets, so a button on the canvas object itself still counts but nothing
    // above it does.
    if (o.GetComponent<Canvas>()) break;
  }
  return nullptr;
}

}  // namespace

Rect CanvasToScreen(const Canvas& canvas, const Rect& r, const Rect& view) {
  // With a 1280 by 720 reference and a 2560 by 1440 view the scale is 2, so x 10 lands 20 pixels
  // right of the view's left edge.
  const float s = canvas.ScaleFactor(view.size());
  return {view.x + r.x * s, view.y + r.y * s, r.width * s, r.height * s};
}

bool WidgetRect(GameObject& go, const Rect& view, Rect& out) {
  for (Transform* t = &go.transform(); t; t = t->parent()) {
    if (auto* rt = t->gameObject().GetComponent<RectTransform>()) {
      Canvas* canvas = rt->canvas();
      if (!canvas) return false;
      out = CanvasToScreen(*canvas, rt->RectOn(view.size()), view);
      return true;
    }
    if (auto* c = t->gameObject().GetComponent<Canvas>()) {
      out = CanvasToScreen(*c, c->RectOn(view.size()), view);
      return true;
    }
  }
  return false;
}

std::vector<Canvas*> DrawnCanvases(World& world) {
  std::vector<Canvas*> canvases;
  for (GameObject* root : world.roots())
    Walk(*root, [&](GameObject& go) {
      if (auto* c = go.GetComponent<Canvas>(); c && c->isActiveAndEnabled()) {
        canvases.push_back(c);
        // Stops here, so a nested canvas is not listed; PickAt reaches its graphics while walking
        // the outer one.
        return false;
      }
      return true;
    });
  // Camera canvases lie behind the scene, so below every overlay one whatever their order.
  auto layer = [](const Canvas* c) { return std::pair(c->renderMode == RenderMode::ScreenSpaceOverlay, c->sortingOrder); };
  std::stable_sort(canvases.begin(), canvases.end(),
                   [&](const Canvas* a, const Canvas* b) { return layer(a) < layer(b); });
  return canvases;
}

UiPick PickAt(World& world, const Rect& view, Vector2 p) {
  UiPick pick;
  for (Canvas* canvas : DrawnCanvases(world))
    Walk(canvas->gameObject(), [&](GameObject& go) {
      for (auto* g : go.GetComponents<Graphic>()) {
        if (!g->isActiveAndEnabled() || !g->raycastTarget) continue;
        Rect r;
        if (!WidgetRect(go, view, r) || !r.Contains(p)) continue;
        // No early exit: a later hit is drawn on top and overwrites this one, even with a null
        // widget.
        pick.graphic = &go;
        pick.widget = SelectableAbove(go);
      }
      return true;
    });
  // Done after the walk, so a button that is not interactable still blocks what lies under it.
  if (pick.widget && !pick.widget->AcceptsInput()) pick.widget = nullptr;
  return pick;
}

bool Reachable(World& world, const Rect& view, GameObject& go) {
  Selectable* widget = go.GetComponent<Button>();
  if (!widget) widget = go.GetComponent<Toggle>();
  Rect r;
  if (!widget || !widget->AcceptsInput() || !WidgetRect(go, view, r) || !view.Contains(r.center())) return false;
  return PickAt(world, view, r.center()).widget == widget;
}

Selectable* PressAt(World& world, const Rect& view, Vector2 point) {
  Selectable* widget = PickAt(world, view, point).widget;
  if (auto* b = dynamic_cast<Button*>(widget)) return b->Press() ? widget : nullptr;
  if (auto* t = dynamic_cast<Toggle*>(widget)) return t->Press() ? widget : nullptr;
  return nullptr;
}

}  // namespace engine
