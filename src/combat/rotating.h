#pragma once
// Spins its object by fixed Euler angles every frame (the bomber's ball). The angles are per frame, not
// per second: the spin follows the frame rate and goes on while the game is paused.
#include "core/Component.h"

namespace combat {

class rotating : public engine::Component {
 public:
  /// Degrees turned every frame about the x, y and z axes (z first, then x, then y).
  float xAngle = 0;
  float yAngle = 0;
  float zAngle = 0;
  /// About the object's own axes when true, the world's when false.
  bool is_self = false;

 protected:
  void Update() override;
};

}  // namespace combat
