/*
 * Turns trigger contacts on the player's object into damage, a tally entry and a camera shake.
 * Laser damage goes straight to the health component, while gas travels through the motor's OnHit
 * as a hit record.
 */
#include "combat/PlayerHazards.h"

#include "combat/FightTally.h"
#include "core/GameObject.h"
#include "physics/Collider.h"
#include "shooter/CharacterHealth.h"
#include "shooter/CharacterMotor.h"
#include "shooter/HitRecord.h"
#include "shooter/ThirdPersonCamera.h"

namespace combat {

void PlayerHazards::OnTriggerEnter(engine::Collider& other) {
  if (!gameObject().CompareTag("Player") || !other.isTrigger || !other.gameObject().CompareTag("Lazer")) return;
  if (auto* health = GetComponent<shooter::CharacterHealth>()) {
    // Made before the damage is dealt, because taken() is read afterwards for the tally.
    const PlayerHurt hurt(&gameObject());
    health->Deal(kLaserDamage);
    TallyPlayerHit(world(), level::FightKind::Laser, hurt.taken());
  }
  shooter::ThirdPersonCamera::Shake(GetComponent<shooter::CharacterMotor>(), kShakeIntensity, kShakeDuration);
}

// There is no cooldown here: ten physics steps in one gas volume send ten hits of 0.2, 2 damage in
// all before the motor's own handling.
void PlayerHazards::OnTriggerStay(engine::Collider& other) {
  if (!gameObject().CompareTag("Player") || !other.isTrigger || !other.gameObject().CompareTag("gass")) return;
  auto* motor = GetComponent<shooter::CharacterMotor>();
  shooter::ThirdPersonCamera::Shake(motor, kShakeIntensity, kShakeDuration);
  if (!motor) return;
  shooter::HitRecord gas;
  gas.damage = kGasDamage;
  gas.attacker = &gameObject();
  gas.hitType = shooter::HitType::Rifle;
  gas.reactionDelay = 1.0f;
  const PlayerHurt hurt(&gameObject());
  motor->OnHit(gas);
  if (hurt.onPlayer()) TallyPlayerHit(world(), level::FightKind::Gas, hurt.taken());
}

}  // namespace combat
