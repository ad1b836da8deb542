#pragma once
// The triangles a widget item covers on screen, in frame buffer pixels: a filled image's part (by its
// fill method, origin and direction), and the few sprites drawn as shapes of their own (the
// crosshair's four arms). Other sprites have no picture on desktop and draw as their rectangle.
#include <vector>

#include "app/window/DrawList.h"

namespace app {

/// Triangles (three corners each) covering the visible part of an image item.
std::vector<engine::Vector2> ImageTriangles(const UiItem& item);
/// Triangles of a disc (the touch controls), segments around it [Limit: >= 3].
std::vector<engine::Vector2> DiscTriangles(engine::Vector2 centre, float radius, int segments = 32);

}  // namespace app
