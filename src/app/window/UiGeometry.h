#pragma once
// The triangles a widget item covers on screen, in frame buffer pixels: a filled image's part (by its
// fill method, origin and direction), and the few sprites drawn as shapes of their own (the
// crosshair's four arms), and a sliced picture's nine parts.
#include <vector>

#include "app/window/DrawList.h"
#include "app/window/SpriteBorders.h"

namespace app {

/// Triangles (three corners each) covering the visible part of an image item.
std::vector<engine::Vector2> ImageTriangles(const UiItem& item);
/// Triangles with the picture's coordinates at each corner (0 to 1, lower-left origin).
struct TexturedTriangles {
  std::vector<engine::Vector2> positions;
  std::vector<engine::Vector2> uvs;
};

/// A sliced picture in rect (frame buffer pixels): its border (picture pixels) drawn at pixelsPerPicturePixel
/// keeps its size at the corners, the edges stretch along their side and the centre both ways; a rect
/// smaller than two borders shrinks them in proportion. pictureSize in picture pixels [Limit: > 0].
TexturedTriangles SlicedTriangles(const engine::Rect& rect, const SpriteBorder& border, engine::Vector2 pictureSize,
                                  float pixelsPerPicturePixel);
/// Triangles of a disc (the touch controls), segments around it [Limit: >= 3].
std::vector<engine::Vector2> DiscTriangles(engine::Vector2 centre, float radius, int segments = 32);

}  // namespace app
