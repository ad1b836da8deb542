/*
 * Carries damage from a deal to a death: the amount is scaled and clamped, stored through
 * SetHealth so listeners hear of it, and at 0 passed on to the kit's hooks and the motor's Die.
 */
#include "shooter/CharacterHealth.h"

#include <algorithm>

#include "core/GameObject.h"
#include "core/Transform.h"
#include "core/World.h"
#include "shooter/CharacterMotor.h"
#include "shooter/KitHooks.h"

namespace shooter {

void CharacterHealth::SetHealth(float value) {
  health_ = value;
  set_ = true;
  OnHealthChanged.Invoke(health_);
}

void CharacterHealth::Deal(float amount) { Deal(amount, transform().position()); }

void CharacterHealth::Deal(float amount, engine::Vector3 from) {
  if (!(health() > 0) || !TakesDamage) return;
  const float before = health();
  // With health 400, MaxHealth 100 and multiplier 1, a deal of 10 gives 390, clamped to 100, so
  // 300 counts as taken.
  SetHealth(std::clamp(health() - amount * DamageMultiplier, 0.0f, MaxHealth));
  if (health_ < before) {
    hurt_ = {hurt_.count + 1, before - health_, from};
    taken_ += before - health_;
  }
  if (health_ > 0) return;
  // A listener may have removed the object or its motor meanwhile; ask for it afresh.
  CharacterMotor* motor = removed() ? nullptr : GetComponent<CharacterMotor>();
  if (!motor) return;
  KitHooks& hooks = KitHooks::Of(world());
  if (gameObject().CompareTag("Player")) {
    if (hooks.playerDeath) hooks.playerDeath();
  } else if (gameObject().CompareTag("Enemy")) {
    if (hooks.enemyDeath) hooks.enemyDeath();
  }
  // The hooks can run code that removes the character, so the motor is checked again before it
  // dies.
  engine::ObjectRef<CharacterMotor> alive = motor;
  if (alive) alive->Die();
}

}  // namespace shooter
