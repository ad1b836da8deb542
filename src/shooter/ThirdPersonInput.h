#pragma once
// Takes a character's input frame by frame and drives its motor, weapons and grenade throw with it.
#include "core/Component.h"
#include "shooter/InputFrame.h"

namespace shooter {

class ThirdPersonInput : public engine::Component {
 public:
  /// Gives the input for the coming update; held parts stay until the next Give, pressed parts
  /// (reload, weapon number, grenade) and the look turn are used once.
  void Give(const InputFrame& frame);
  /// The weapon-selection input: number n (1-based) selects weapon n - 1 at the next update.
  void SelectWeapon(int number);
  /// One fire press for the next update (the camera's auto-fire).
  void FireOnce() { fireOnce_ = true; }
  /// Presses the grenade input once.
  void ThrowGrenade() { ++grenadePresses_; }
  /// The held input as last given.
  const InputFrame& held() const { return frame_; }

 protected:
  void Update() override;

 private:
  InputFrame frame_;
  int weaponNumber_ = 0;
  bool reload_ = false;
  bool fireOnce_ = false;
  int grenadePresses_ = 0;
};

}  // namespace shooter
