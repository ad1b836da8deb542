#pragma once
// The engine's widget picking (ui/UiPicker.h) in the window's frame buffer pixels, where the game's view
// is the layout's view rectangle.
#include "app/window/ViewLayout.h"
#include "core/Math.h"

namespace engine {
class World;
class GameObject;
class Selectable;
}  // namespace engine

namespace app {

/// An object's widget rectangle in frame buffer pixels (its own RectTransform's, else its nearest
/// parent's); false when it is not under a canvas.
bool WidgetRect(engine::GameObject& object, const ViewLayout& layout, engine::Rect& out);
/// The button or toggle a click at a frame buffer point reaches; null when none takes it.
engine::Selectable* WidgetAt(engine::World& world, const ViewLayout& layout, engine::Vector2 framebufferPoint);
/// Clicks what lies at a frame buffer point: presses the button or flips the toggle. Returns whether one took it.
bool ClickAt(engine::World& world, const ViewLayout& layout, engine::Vector2 framebufferPoint);

}  // namespace app
