/*
 * Aims a turret at the player each frame and starts a burst once game time reaches bulletWait.
 * Firing and the muzzle flash run as routines beside Update, so aiming goes on during a burst.
 * Death comes through OnHit or a direct call to Die, which acts once.
 */
#include "combat/GunController.h"

#include "combat/BulletLauncher.h"
#include "combat/CenteralizedEnemyController.h"
#include "combat/FightTally.h"
#include "combat/LevelReports.h"
#include "core/Random.h"
#include "core/Time.h"
#include "core/World.h"

namespace combat {

void GunController::Start() {
  Target = world().FindWithTag("Player");
  // With whole numbers Range leaves out the upper end, so the wait is 3, 4 or 5 seconds.
  bulletWait = engine::Time::time() + engine::Random::Range(3, 6);
}

void GunController::Update() {
  if (isDead) return;
  engine::GameObject* target = Target.get();
  if (!target) return;  // nobody to fire at
  const engine::Vector3 at = target->transform().position();
  if (!isCentrallyControlled) {
    // bulletWait stays as it was, so if it has run out meanwhile, the turret fires on the first
    // frame the player is within reach.
    if (engine::math::Distance(transform().position(), at) > kOwnRange) return;
  } else if (!CenteralizedEnemyController::Statics(world()).CanShootNow) {
    // Held: the first burst after the controller allows fire comes 1 to 2 s later.
    bulletWait = engine::Time::time() + engine::Random::Range(1, 3);
    return;
  }
  transform().LookAt(at + engine::math::kUp, engine::math::kUp);
  // Each bullet takes the muzzle's pose at its own launch, so this fresh scatter spreads the
  // bullets within one burst.
  if (engine::GameObject* muzzle = BulletOutPosition.get())
    muzzle->transform().LookAt(at + engine::math::kUp * engine::Random::Range(-RandomBullet, RandomBullet), engine::math::kUp);
  if (bulletWait <= engine::Time::time()) {
    StartCoroutine(FireBurst());
    bulletWait = engine::Time::time() + engine::Random::Range(3, 6);
  }
}

engine::Routine GunController::FireBurst() {
  StartCoroutine(MuzzlesWait());
  for (int i = 0; i < Burst; ++i) {
    if (engine::GameObject* muzzle = BulletOutPosition.get()) {
      LaunchBullet(BulletTemplate, muzzle->transform(), kBulletImpulse, level::FightKind::Turret);
      // A group's turrets fire at its controller's word: the report counts those shots for the controller too.
      if (isCentrallyControlled) TallyShot(world(), level::FightKind::CentralController);
    }
    co_await engine::WaitSeconds(NextBulletWait);
  }
}

engine::Routine GunController::MuzzlesWait() {
  if (engine::GameObject* flash = MuzzleOut.get()) flash->SetActive(true);
  co_await engine::WaitSeconds(kMuzzleFlashSeconds);
  // Looked up again because the flash object may have gone during the wait.
  if (engine::GameObject* flash = MuzzleOut.get()) flash->SetActive(false);
}

void GunController::OnHit(const shooter::HitRecord& hit) {
  TallyHitTaken(world(), level::FightKind::Turret, hit);
  if (isDead) return;
  Health -= hit.damage;
  if (Health <= 0) Die();
}

void GunController::Die() {
  // Tests its own flag, so a second call in the same frame cannot tally the death or leave a body
  // twice.
  if (died_) return;
  died_ = true;
  isDead = true;
  StopAllCoroutines();
  engine::World& w = world();
  TallyDeath(w, level::FightKind::Turret);
  ReportKillEffect(w);
  if (Deadbody) engine::Instantiate(Deadbody, transform().position(), transform().rotation());
  w.Destroy(&gameObject());
}

}  // namespace combat
