/*
 * Ends a mine in one of two ways, by blast or by gunfire, and both share the spent_ flag, so
 * whichever comes first shuts out the other. A touch by the player runs SuicideBlast, which passes
 * each object in reach to Apply. Hits arrive through OnHit, which lowers Health and hands over to
 * Die.
 */
#include "combat/MinesController.h"

#include "combat/BlastReach.h"
#include "combat/FightTally.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/World.h"
#include "physics/Collider.h"

namespace combat {

void MinesController::OnTriggerEnter(engine::Collider& other) {
  if (spent_ || !other.gameObject().CompareTag("Player")) return;
  SuicideBlast();
}

void MinesController::SuicideBlast() {
  // Several of the player's colliders may enter in one step: the mine goes off once.
  if (spent_) return;
  // Set before any hit goes out: the object stays until the frame ends, and a later touch or hit
  // must find the mine spent.
  spent_ = true;
  const engine::Vector3 centre = transform().position();
  if (DestroyEffect) engine::Instantiate(DestroyEffect, centre + engine::math::kUp, transform().rotation());
  engine::Log::Info("Tha");
  TallyShot(world(), level::FightKind::Mine);
  // One hit however many of the player's colliders it reaches, with all the health they took.
  bool reached = false;
  float taken = 0;
  for (const auto& struck : BlastReach(centre, kBlastRadius))
    if (engine::GameObject* go = StillStanding(struck)) {
      const PlayerHurt hurt(go);
      if (Apply(go, centre) && hurt.onPlayer()) {
        reached = true;
        taken += hurt.taken();
      }
    }
  if (reached) TallyPlayerHit(world(), level::FightKind::Mine, taken);
  world().Destroy(&gameObject());
}

bool MinesController::Apply(engine::GameObject* target, engine::Vector3 position) {
  // Written as a negated test so that a NaN damage is refused along with zero and negatives.
  if (!(Damage > 0) || !target || !target->CompareTag("Player")) return false;
  shooter::HitRecord hit;
  hit.position = position;
  hit.damage = Damage;
  hit.target = target;
  hit.hitType = shooter::HitType::Shotgun;
  hit.reactionDelay = 10;
  shooter::SendHit(target, hit);
  ShakeFor(target, kShakeIntensity, kShakeSeconds);
  return true;
}

void MinesController::OnHit(const shooter::HitRecord& hit) {
  // Tallied before the spent_ check, so a hit on a spent mine still reaches the tally although
  // Health no longer moves.
  TallyHitTaken(world(), level::FightKind::Mine, hit);
  if (spent_) return;
  Health -= hit.damage;
  if (Health <= 0) Die();
}

void MinesController::Die() {
  if (spent_) return;
  spent_ = true;
  TallyDeath(world(), level::FightKind::Mine);
  if (DestroyEffect) engine::Instantiate(DestroyEffect, transform().position(), transform().rotation());
  world().Destroy(&gameObject());
}

}  // namespace combat
