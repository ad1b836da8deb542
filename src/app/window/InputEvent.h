#pragma once
// One input event as the window gives it, in the game's own terms (the window host converts SDL's
// events), so the mapping from events to the game's input is the same code in tests and in play.
#include <cstdint>

#include "core/Math.h"

namespace app {

enum class Key {
  Unknown,
  W, A, S, D, Up, Down, Left, Right,
  R, G, H, T, Space,
  Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Escape, Enter, F3, F11,
};

struct InputEvent {
  enum class Type {
    KeyDown, KeyUp,
    MouseMove, MouseDown, MouseUp,
    FingerDown, FingerMove, FingerUp,
    FocusLost, FocusGained, Minimized, Restored,
    CloseRequested,
  };
  Type type = Type::KeyDown;
  Key key = Key::Unknown;
  bool alt = false;     // an Alt key held with the key
  bool repeat = false;  // the key's auto-repeat
  /// Window points, upper-left origin (touches already scaled from the window's fraction).
  engine::Vector2 position{0};
  /// Relative mouse or finger motion in window points.
  engine::Vector2 motion{0};
  int button = 1;  // 1 left, 2 middle, 3 right
  /// A mouse event the system made from a touch; the touch itself is handled instead.
  bool fromTouch = false;
  int64_t finger = 0;
};

}  // namespace app
