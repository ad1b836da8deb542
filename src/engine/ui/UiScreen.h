#pragma once
// The screen the canvases are drawn on: its view in pixels (lower-left origin). Each canvas fills it,
// so its layout area depends on it. The window sets it every frame; a headless World keeps 1280×720
// unless told otherwise.
#include "ui/Rect.h"

namespace engine {

class World;

struct UiScreen {
  Rect view{0, 0, 1280, 720};
  static UiScreen& Of(World& world);
};

}  // namespace engine
