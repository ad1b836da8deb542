/*
 * Maps a frame buffer point to the button or toggle that would receive a click there, and presses
 * it. DrawnCanvases orders the outermost canvases from back to front, and WidgetAt walks each of
 * them parents first, so the last matching graphic is the topmost. SelectableAbove then climbs
 * from that graphic to its widget, and ClickAt presses the result.
 */
#include "app/window/WidgetPicker.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "core/GameObject.h"
#include "core/World.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Graphic.h"
#include "ui/RectTransform.h"
#include "ui/Toggle.h"

namespace app {

using engine::GameObject;

namespace {
// A false from visit skips only the children of that object; its siblings are still walked.
// Inactive objects are skipped with their whole subtree.
void Walk(GameObject& go, const std::function<bool(GameObject&)>& visit) {
  if (!go.activeInHierarchy() || !visit(go)) return;
  for (engine::Transform* child : go.transform().children()) Walk(child->gameObject(), visit);
}

engine::Selectable* SelectableAbove(GameObject& go) {
  for (engine::Transform* t = &go.transform(); t; t = t->parent()) {
    GameObject& o = t->gameObject();
    if (auto* b = o.GetComponent<engine::Button>(); b && b->isActiveAndEnabled()) return b;
    if (auto* g = o.GetComponent<engine::Toggle>(); g && g->isActiveAndEnabled()) return g;
    // The canvas object itself is still checked for a widget before the climb ends here.
    if (o.GetComponent<engine::Canvas>()) break;
  }
  return nullptr;
}
}  // namespace

bool WidgetRect(GameObject& go, const ViewLayout& layout, engine::Rect& out) {
  for (engine::Transform* t = &go.transform(); t; t = t->parent()) {
    if (auto* rt = t->gameObject().GetComponent<engine::RectTransform>()) {
      engine::Canvas* canvas = rt->canvas();
      // The nearest RectTransform decides: without a canvas the search fails here and does not go
      // on to the parents.
      if (!canvas) return false;
      out = layout.CanvasToFramebuffer(*canvas, rt->canvasRect());
      return true;
    }
    if (auto* c = t->gameObject().GetComponent<engine::Canvas>()) {
      out = layout.CanvasToFramebuffer(*c, c->rect());
      return true;
    }
  }
  return false;
}

std::vector<engine::Canvas*> DrawnCanvases(engine::World& world) {
  std::vector<engine::Canvas*> canvases;
  for (GameObject* root : world.roots())
    Walk(*root, [&](GameObject& go) {
      if (auto* c = go.GetComponent<engine::Canvas>(); c && c->isActiveAndEnabled()) {
        canvases.push_back(c);
        // Nested canvases are not listed; WidgetAt reaches them while walking the outer one.
        return false;
      }
      return true;
    });
  // Camera canvases lie behind the scene, so below every overlay one whatever their order.
  auto layer = [](const engine::Canvas* c) {
    // False sorts before true, so a camera canvas of order 10 still comes before an overlay canvas
    // of order 0.
    return std::pair(c->renderMode == engine::RenderMode::ScreenSpaceOverlay, c->sortingOrder);
  };
  std::stable_sort(canvases.begin(), canvases.end(),
                   [&](const engine::Canvas* a, const engine::Canvas* b) { return layer(a) < layer(b); });
  return canvases;
}

engine::Selectable* WidgetAt(engine::World& world, const ViewLayout& layout, engine::Vector2 p) {
  engine::Selectable* top = nullptr;
  bool hit = false;
  for (engine::Canvas* canvas : DrawnCanvases(world))
    Walk(canvas->gameObject(), [&](GameObject& go) {
      for (auto* g : go.GetComponents<engine::Graphic>()) {
        if (!g->isActiveAndEnabled() || !g->raycastTarget) continue;
        engine::Rect r;
        if (!WidgetRect(go, layout, r) || !r.Contains(p)) continue;
        hit = true;
        // Overwritten even with null: a backdrop without a widget drawn over a button must hide
        // that button from the click.
        top = SelectableAbove(go);
      }
      return true;
    });
  // Input is checked only on the topmost widget, so one that refuses input still blocks those
  // beneath it.
  return hit && top && top->AcceptsInput() ? top : nullptr;
}

bool ClickAt(engine::World& world, const ViewLayout& layout, engine::Vector2 p) {
  engine::Selectable* s = WidgetAt(world, layout, p);
  // Both casts give null for a null widget, so a miss falls through to false.
  if (auto* b = dynamic_cast<engine::Button*>(s)) return b->Press();
  if (auto* t = dynamic_cast<engine::Toggle*>(s)) return t->Press();
  return false;
}

}  // namespace app
