#include "combat/CustomBulletController.h"

#include "combat/FightTally.h"
#include "core/GameObject.h"
#include "core/World.h"
#include "physics/Collider.h"
#include "physics/Collision.h"
#include "shooter/CharacterHealth.h"
#include "shooter/CharacterMotor.h"
#include "shooter/HitReceiver.h"

namespace combat {

void CustomBulletController::OnCollisionEnter(const engine::Collision& collision) {
  // Only the first solid contact counts: later contacts of the same frame find the bullet spent.
  if (struck_ || (collision.collider && collision.collider->isTrigger)) return;
  struck_ = true;
  engine::GameObject& bullet = gameObject();
  if (HitEffect) engine::Instantiate(HitEffect, bullet.transform().position(), bullet.transform().rotation());

  shooter::HitRecord hit;
  hit.position = collision.contacts.empty() ? bullet.transform().position() : collision.contacts.front().point;
  hit.damage = Damage;
  hit.attacker = &bullet;
  hit.hitType = shooter::HitType::Rifle;
  hit.reactionDelay = 1.0f;

  engine::ObjectRef<engine::GameObject> struck = collision.gameObject;
  const PlayerHurt hurt(struck.get());
  const bool enemy = struck && KindOf(*struck);
  if (struck && struck->GetComponent<shooter::CharacterMotor>()) {
    // The player's own hit handling deals the damage once more: a hit on the motor's object costs it twice.
    shooter::SendHit(struck.get(), hit);
    if (struck)
      if (auto* health = struck->GetComponent<shooter::CharacterHealth>()) health->Deal(Damage);
  } else {
    shooter::SendHit(struck.get(), hit);
  }
  if (hurt.onPlayer()) {
    if (firedBy_) TallyPlayerHit(world(), *firedBy_, hurt.taken());
  } else if (enemy) {
    TallyFriendlyFire(world(), Damage);
  }
  world().Destroy(&bullet);
}

}  // namespace combat
