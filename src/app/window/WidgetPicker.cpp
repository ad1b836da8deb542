/*
 * Forwards each call to the engine's picker with the layout's view as the screen rectangle, so
 * points and rectangles are in frame buffer pixels.
 */
#include "app/window/WidgetPicker.h"

#include "ui/UiPicker.h"

namespace app {

bool WidgetRect(engine::GameObject& go, const ViewLayout& layout, engine::Rect& out) {
  return engine::WidgetRect(go, layout.view, out);
}

engine::Selectable* WidgetAt(engine::World& world, const ViewLayout& layout, engine::Vector2 p) {
  return engine::PickAt(world, layout.view, p).widget;
}

bool ClickAt(engine::World& world, const ViewLayout& layout, engine::Vector2 p) {
  return engine::PressAt(world, layout.view, p) != nullptr;
}

}  // namespace app
