#pragma once
// One frame of character input, the same whoever gives it: keyboard, touch controls, the autoplay bot, tests.
#include "core/Math.h"

namespace shooter {

struct InputFrame {
  /// Walking: x right, y forward, relative to the aim; each -1 to 1.
  engine::Vector2 move{0};
  /// Degrees to turn the aim this frame: x yaw (right positive), y pitch (down positive).
  engine::Vector2 look{0};
  /// When set, the aim is turned along aimDirection (world space) instead of by look.
  bool aimAlong = false;
  engine::Vector3 aimDirection{0, 0, 1};
  /// Held: the gun fires at its rate while this stays true.
  bool fire = false;
  /// Pressed this frame: reload the gun.
  bool reload = false;
  /// Pressed this frame: 1-based weapon number (n selects weapon n - 1 of the list); 0 for none.
  int weaponNumber = 0;
  /// Pressed this frame: throw a grenade.
  bool grenade = false;
};

}  // namespace shooter
