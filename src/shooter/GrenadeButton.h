#pragma once
// The on-screen grenade control: a tap presses the grenade input of the character the kit camera
// follows, the same input the keyboard and the bot give.
#include "core/Component.h"
#include "core/ObjectRef.h"

namespace shooter {

class ThirdPersonCamera;

class GrenadeButton : public engine::Component {
 public:
  /// The camera whose followed character throws; the current kit camera when unset.
  engine::ObjectRef<ThirdPersonCamera> Camera;

  /// Presses the followed character's grenade input once; nothing when no character is followed.
  void Throw();
};

}  // namespace shooter
