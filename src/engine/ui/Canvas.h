#pragma once
// The root of a widget tree. A canvas fills the screen it is drawn on; its layout units are screen
// pixels divided by a scale that a canvas scaler sets: the screen against referenceResolution, by the
// width (matchWidthOrHeight 0), the height (1) or a blend between. A screen of the other orientation
// than the reference is measured against the reference turned a quarter, as a phone is turned, so the
// reference's short side always meets the screen's short side, and a match that picks the reference's
// short side lets the screen's short side alone set the scale whichever way the phone is held. An
// overlay canvas is drawn over the 3D scene; a camera canvas lies behind everything the camera sees (a
// menu's backdrop with the character models in front of it).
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
  /// The screen size the layout was made for, in canvas units [Limit: both > 0].
  Vector2 referenceResolution{1280, 720};
  /// 0 scales by the reference's width, 1 by its height, between them a blend [Limit: 0 to 1].
  float matchWidthOrHeight = 0.5f;
  /// Canvases with a higher order draw over lower ones (camera canvases below every overlay one).
  int sortingOrder = 0;
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;

  /// The canvas's own rectangle on the World's screen, in canvas units: (0, 0) to the screen's size
  /// divided by the scale.
  Rect rect() const;
  /// The same on a screen of that size in pixels.
  Rect RectOn(Vector2 screenSize) const;
  /// Screen pixels per canvas unit for a screen of that size in pixels.
  float ScaleFactor(Vector2 screenSize) const;
};

}  // namespace engine
