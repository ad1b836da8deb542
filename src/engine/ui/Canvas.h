#pragma once
// The root of a widget tree. Widgets are laid out in its reference units (referenceResolution), which
// the window scales to the screen as a canvas scaler does: between fitting the width (0) and the
// height (1) by matchWidthOrHeight. An overlay canvas is drawn over the 3D scene; a camera canvas lies
// behind everything the camera sees (a menu's backdrop with the character models in front of it).
#include "core/Component.h"
#include "core/Math.h"
#include "scene/FieldCodec.h"
#include "ui/Rect.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

template <>
struct EnumNames<RenderMode> {
  static constexpr std::pair<const char*, RenderMode> values[] = {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                                                  {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera}};
};

class Canvas : public Component {
 public:
  /// Layout size in reference units [Limit: both > 0].
  Vector2 referenceResolution{1280, 720};
  /// 0 scales by the width, 1 by the height, between them a blend [Limit: 0 to 1].
  float matchWidthOrHeight = 0.5f;
  /// Canvases with a higher order draw over lower ones (camera canvases below every overlay one).
  int sortingOrder = 0;
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;

  /// The canvas's own rectangle: (0, 0) to referenceResolution.
  Rect rect() const { return {0, 0, referenceResolution.x, referenceResolution.y}; }
  /// Screen pixels per reference unit for a screen of that size in pixels.
  float ScaleFactor(Vector2 screenSize) const;
};

}  // namespace engine
