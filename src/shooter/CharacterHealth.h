#pragma once
// A character's health: takes dealt damage, tells its listeners, and at 0 reports the death and lets the
// character's motor die.
#include "core/Component.h"
#include "core/Math.h"
#include "scene/Event.h"

namespace shooter {

class CharacterHealth : public engine::Component {
 public:
  /// Health a deal can raise the character to, and the health it starts with. [Limit: > 0]
  float MaxHealth = 100;
  /// Factor on every dealt amount. [Limit: >= 0]
  float DamageMultiplier = 1;
  /// The enable switch: while off, deals do nothing.
  bool TakesDamage = true;
  /// Runs with the new health after every change made by a deal or by SetHealth.
  engine::Event<float> OnHealthChanged;
  /// Runs once when the character's motor dies.
  engine::ActionList OnDeath;

  /// Current health; MaxHealth until anything set it.
  float health() const { return set_ ? health_ : MaxHealth; }
  /// Sets the current health, above MaxHealth too (a health kit gives 400 whatever the maximum).
  void SetHealth(float value);
  /// Deals amount (× DamageMultiplier) while health > 0 and TakesDamage; health stays within 0 to MaxHealth.
  /// At 0 with a motor: "Player" reports the player's death, else "Enemy" an enemy's; then the motor dies.
  void Deal(float amount);
  /// Deals as above, remembering `from` (world metres) as where the hit came from.
  void Deal(float amount, engine::Vector3 from);

  /// The last deal that took health: a count that grows with each, the health it took and where it came
  /// from (the character's own position when the dealer gave none).
  struct Hurt {
    int count = 0;
    float amount = 0;
    engine::Vector3 from{0};
  };
  const Hurt& lastHurt() const { return hurt_; }
  /// Health every deal so far has taken, added up (kits and SetHealth give none back).
  float healthTaken() const { return taken_; }
  bool isDead() const { return health() <= 0; }

 private:
  friend class CharacterMotor;
  void NotifyDeath() { OnDeath.Invoke(); }
  float health_ = 0;
  bool set_ = false;
  Hurt hurt_;
  float taken_ = 0;
};

}  // namespace shooter
