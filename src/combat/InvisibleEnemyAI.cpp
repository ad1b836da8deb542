/*
 * Runs two loops side by side once the player has come within range. InvisibleWait and VisibleWait
 * start each other in turn and move the enemy between its points, while Update aims and starts
 * bursts. The Invisible flag links them: the routines set it and Update does not aim or fire while
 * it is up. Die ends both loops by stopping the routines and setting isDead.
 */
#include "combat/InvisibleEnemyAI.h"

#include "combat/BulletLauncher.h"
#include "combat/FightTally.h"
#include "combat/LevelReports.h"
#include "core/Random.h"
#include "core/Time.h"
#include "core/World.h"
#include "presentation/Animator.h"

namespace combat {

void InvisibleEnemyAI::Start() { Target = world().FindWithTag("Player"); }

void InvisibleEnemyAI::LookAtPlayer(engine::Transform& what) const {
  if (engine::GameObject* target = Target.get())
    what.LookAt(target->transform().position() + engine::math::kUp, engine::math::kUp);
}

void InvisibleEnemyAI::SetDisapper(bool on) const {
  if (engine::GameObject* obj = VisibleAnimatorObj.get())
    if (auto* animator = obj->GetComponent<engine::Animator>()) animator->SetBool(kDisapper, on);
}

void InvisibleEnemyAI::Update() {
  if (isDead) return;
  engine::GameObject* target = Target.get();
  if (!target) return;  // no player to wait for
  distance = engine::math::Distance(transform().position(), target->transform().position());
  // A player at exactly PlayerDetectionRange is still outside. Leaving the range stops aiming and
  // new bursts, but not the vanishing cycle, which runs without Update.
  if (!(distance < PlayerDetectionRange)) return;
  // The flag is never lowered, so only one cycle is started; a second would switch the bodies and
  // move the enemy against the first.
  if (!isTriggered) {
    bulletWait = engine::Time::time() + engine::Random::Range(2.0f, 3.0f);
    isTriggered = true;
    StartCoroutine(InvisibleWait());
  }
  // Invisible rises only after the vanishing has played, so a burst can still start during that
  // fade. bulletWait is not redrawn while hidden, so a burst may come right after reappearing.
  if (Invisible) return;
  LookAtPlayer(transform());
  if (engine::GameObject* muzzle = BulletOutPosition.get()) LookAtPlayer(muzzle->transform());
  if (bulletWait <= engine::Time::time()) {
    StartCoroutine(FireBurst());
    bulletWait = engine::Time::time() + engine::Random::Range(2.0f, 3.0f);
  }
}

engine::Routine InvisibleEnemyAI::InvisibleWait() {
  // Only this wait runs on real time: a pause or the slow motion does not hold the visible phase.
  co_await engine::WaitSecondsRealtime(engine::Random::Range(1.0f, 2.0f));
  LookAtPlayer(transform());
  if (engine::GameObject* fade = VisibleAnimatorObj.get()) fade->SetActive(true);
  if (engine::GameObject* body = MainOBJ.get()) body->SetActive(false);
  SetDisapper(true);
  co_await engine::WaitSeconds(kFadeSeconds);
  Invisible = true;
  if (engine::GameObject* points = EnemyVisiblePoints.get()) {
    const int count = points->transform().childCount();
    // Range leaves out the upper end: 4 points give an index from 0 to 3. The same point may be
    // drawn again, and without points the enemy reappears where it stood.
    if (count > 0) transform().SetPosition(points->transform().GetChild(engine::Random::Range(0, count))->position());
  }
  StartCoroutine(VisibleWait());
}

engine::Routine InvisibleEnemyAI::VisibleWait() {
  // The hidden wait of 2 to 3 seconds and the 0.75 second fade keep Invisible up for 2.75 to 3.75
  // seconds of game time.
  co_await engine::WaitSeconds(engine::Random::Range(2.0f, 3.0f));
  SetDisapper(false);
  co_await engine::WaitSeconds(kFadeSeconds);
  Invisible = false;
  LookAtPlayer(transform());
  if (engine::GameObject* fade = VisibleAnimatorObj.get()) fade->SetActive(false);
  if (engine::GameObject* body = MainOBJ.get()) body->SetActive(true);
  StartCoroutine(InvisibleWait());
}

engine::Routine InvisibleEnemyAI::FireBurst() {
  StartCoroutine(MuzzlesWait());
  for (int i = 0; i < Burst; ++i) {
    if (engine::GameObject* muzzle = BulletOutPosition.get())
      LaunchBullet(BulletTemplate, muzzle->transform(), kBulletImpulse, level::FightKind::InvisibleGunner);
    co_await engine::WaitSeconds(NextBulletWait);
  }
}

engine::Routine InvisibleEnemyAI::MuzzlesWait() {
  if (engine::GameObject* flash = MuzzleOut.get()) flash->SetActive(true);
  co_await engine::WaitSeconds(kMuzzleFlashSeconds);
  if (engine::GameObject* flash = MuzzleOut.get()) flash->SetActive(false);
}

void InvisibleEnemyAI::OnHit(const shooter::HitRecord& hit) {
  // Tallied before the check for death, so a further hit in the frame of its death still counts in
  // the statistics but takes no health.
  TallyHitTaken(world(), level::FightKind::InvisibleGunner, hit);
  if (isDead) return;
  Health -= hit.damage;
  if (Health <= 0) {
    isDead = true;
    Die();
  }
}

void InvisibleEnemyAI::Die() {
  // Must test died_ and not isDead: OnHit has already set isDead, so testing that would skip the
  // reports and the removal.
  if (died_) return;
  died_ = true;
  isDead = true;
  // Gone at the end of the frame: nothing of it may fire or move meanwhile.
  StopAllCoroutines();
  engine::World& w = world();
  TallyDeath(w, level::FightKind::InvisibleGunner);
  ReportDeadEnemy(w);
  ReportKillEffect(w);
  if (Deadbody) engine::Instantiate(Deadbody, transform().position(), transform().rotation());
  w.Destroy(&gameObject());
}

}  // namespace combat
