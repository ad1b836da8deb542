#pragma once
// Where widgets are on the screen and which one a click at a point reaches, as a UI event system finds
// it: the last-drawn graphic under the point that takes raycasts decides, and the click goes to the
// button or toggle on its object or the nearest one above it; a graphic with no such widget above it (a
// panel's backdrop, an input blocker) swallows the click. Positions are screen pixels of a view
// (lower-left origin) of a view that each canvas fills, scaled by its scaler.
#include <vector>

#include "core/Math.h"
#include "ui/Rect.h"
#include "ui/UiScreen.h"

namespace engine {

class World;
class GameObject;
class Canvas;
class Selectable;

/// A canvas rectangle (canvas units) on a screen whose view is `view`; the canvas fills it.
Rect CanvasToScreen(const Canvas& canvas, const Rect& canvasRect, const Rect& view);
/// An object's widget rectangle on the screen (its own RectTransform's, else its nearest parent's);
/// false when it is not under a canvas.
bool WidgetRect(GameObject& object, const Rect& view, Rect& out);
/// The active canvases not inside another one, in drawing order (camera canvases first, then by
/// sorting order, hierarchy order among equals).
std::vector<Canvas*> DrawnCanvases(World& world);

/// What a click at a screen point lands on.
struct UiPick {
  GameObject* graphic = nullptr;   ///< the object of the topmost raycast graphic there; null for none
  Selectable* widget = nullptr;    ///< the button or toggle that takes the click; null when none does
};
UiPick PickAt(World& world, const Rect& view, Vector2 point);
/// True when a click at the middle of the object's widget would reach its button or toggle: shown,
/// taking taps, its middle on the screen and nothing over it.
bool Reachable(World& world, const Rect& view, GameObject& object);
/// Clicks what a click at a screen point reaches: presses the button or flips the toggle. The widget
/// that took it; null when none did.
Selectable* PressAt(World& world, const Rect& view, Vector2 point);

}  // namespace engine
