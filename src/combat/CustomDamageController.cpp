/*
 * Turns hits on one gun part into progress toward disarming its BigRobotAI, whose Update starts no
 * new stand-off once the count reaches two.
 */
#include "combat/CustomDamageController.h"

#include "combat/BigRobotAI.h"
#include "combat/FightTally.h"
#include "core/GameObject.h"

namespace combat {

void CustomDamageController::OnHit(const shooter::HitRecord& hit) {
  TallyHitTaken(world(), level::FightKind::BigRobot, hit);
  if (isDead) return;
  Health -= hit.damage;
  if (Health > 0) return;
  // Set before the tag test, so an untagged part also ignores further damage.
  isDead = true;
  engine::GameObject& part = gameObject();
  if (!part.CompareTag("Enemy")) return;
  if (BigRobotAI* robot = ParentRobot.get()) ++robot->GunsDestroyedCount;
  // The player's auto-fire aims at "Enemy" objects only.
  part.SetTag("Untagged");
  if (DestroyEffect) engine::Instantiate(DestroyEffect, part.transform().position(), engine::math::Identity());
  part.SetActive(false);
}

}  // namespace combat
