/*
 * Measures the player's distance each frame and publishes the result as the shared CanShootNow
 * flag, while OnHit keeps health and bar in step and leads to Die.
 */
#include "combat/CenteralizedEnemyController.h"

#include "combat/BlastReach.h"
#include "combat/FightTally.h"
#include "combat/GunController.h"
#include "combat/LevelReports.h"
#include "core/World.h"
#include "ui/Image.h"

namespace combat {

CenteralizedEnemyController::StaticFields& CenteralizedEnemyController::Statics(engine::World& world) {
  return world.Statics<StaticFields>();
}

void CenteralizedEnemyController::Start() {
  Target = world().FindWithTag("Player");
  // The flag outlives scene loads, so a value left by an earlier scene is cleared here.
  Statics(world()).CanShootNow = false;
  totalHealth = Health;
}

void CenteralizedEnemyController::Update() {
  if (isDead) return;
  engine::GameObject* target = Target.get();
  if (!target) return;  // the flag stays as the last frame with a player left it
  distance = engine::math::Distance(transform().position(), target->transform().position());
  Statics(world()).CanShootNow = distance <= PlayerDetectionRange;
}

void CenteralizedEnemyController::OnHit(const shooter::HitRecord& hit) {
  TallyHitTaken(world(), level::FightKind::CentralController, hit);
  if (isDead) return;
  Health -= hit.damage;
  if (engine::Image* bar = HealthBar.get()) {
    // With a full health of 200, a hit of 60 leaves 140, a fill of 0.7 and a yellow bar; a fill of
    // exactly 0.25 is already red.
    bar->SetFillAmount(totalHealth != 0 ? Health / totalHealth : 0);
    // The band is read back from the bar, which keeps the amount within 0 to 1.
    const float f = bar->fillAmount();
    bar->color = f > 0.75f ? kGreen : f > 0.25f ? kYellow : kRed;
  }
  if (Health <= 0) {
    isDead = true;
    Die();
  }
}

void CenteralizedEnemyController::Die() {
  // Die needs its own flag: OnHit sets isDead before calling it, so testing isDead here would skip
  // the whole death.
  if (died_) return;
  died_ = true;
  isDead = true;
  engine::World& w = world();
  ShakeFor(Target.get(), kShakeIntensity, kShakeSeconds);
  TallyDeath(w, level::FightKind::CentralController);
  ReportDeadEnemy(w);
  ReportKillEffect(w);
  if (Deadbody) engine::Instantiate(Deadbody, transform().position(), transform().rotation());
  for (const auto& entry : Guns)
    if (GunController* gun = entry.get(); gun && !gun->dead()) gun->Die();
  w.Destroy(&gameObject());
}

}  // namespace combat
