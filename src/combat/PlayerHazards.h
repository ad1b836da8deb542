#pragma once
// The player character's contacts with hazards: entering a laser beam ("Lazer") costs 10 health, and
// every physics step inside gas ("gass") hands a small hit to the character's own hit handling; both
// shake the camera following the player.
#include "core/Component.h"

namespace combat {

class PlayerHazards : public engine::Component {
 public:
  /// Laser damage per entry.
  static constexpr float kLaserDamage = 10;
  /// Damage of one gas hit (one per physics step inside).
  static constexpr float kGasDamage = 0.2f;
  /// The camera shake of both: intensity and seconds.
  static constexpr float kShakeIntensity = 0.5f;
  static constexpr float kShakeDuration = 0.2f;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
};

}  // namespace combat
