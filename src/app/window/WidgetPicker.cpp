#include "app/window/WidgetPicker.h"

#include "ui/Button.h"
#include "ui/Toggle.h"
#include "ui/UiPicker.h"

namespace app {

bool WidgetRect(engine::GameObject& go, const ViewLayout& layout, engine::Rect& out) {
  return engine::WidgetRect(go, layout.view, out);
}

std::vector<engine::Canvas*> DrawnCanvases(engine::World& world) { return engine::DrawnCanvases(world); }

engine::Selectable* WidgetAt(engine::World& world, const ViewLayout& layout, engine::Vector2 p) {
  return engine::PickAt(world, layout.view, p).widget;
}

bool ClickAt(engine::World& world, const ViewLayout& layout, engine::Vector2 p) {
  engine::Selectable* s = WidgetAt(world, layout, p);
  if (auto* b = dynamic_cast<engine::Button*>(s)) return b->Press();
  if (auto* t = dynamic_cast<engine::Toggle*>(s)) return t->Press();
  return false;
}

}  // namespace app
