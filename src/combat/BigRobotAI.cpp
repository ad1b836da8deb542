/*
 * Picks the robot's behaviour each frame in Update: chase, stand-off or patrol, from the distance
 * to the player, the Attack flag and the count of destroyed gun parts. A stand-off passes control
 * to the WaitAndShoot coroutine, and until that clears isStop, Update does no more than aim the
 * guns. Hits come in through OnHit, which turns on chasing and, once the health is used up, ends
 * the robot through Dead.
 */
#include "combat/BigRobotAI.h"

#include "combat/BulletLauncher.h"
#include "combat/FightTally.h"
#include "combat/WaypointPatrol.h"
#include "core/Time.h"
#include "core/World.h"
#include "level/GameManager.h"
#include "navigation/NavMeshAgent.h"
#include "presentation/Animator.h"

namespace combat {

void BigRobotAI::Start() {
  // Looked up this once: when the player object goes, Target reads null and is not searched for
  // again, so the robot falls back to patrolling.
  Target = world().FindWithTag("Player");
  thisAgent = GetComponent<engine::NavMeshAgent>();
  // The model's animator may sit on the robot's object or on the model below it.
  thisAnimator = gameObject().GetComponentInChildren<engine::Animator>(true);
  currentWP = 0;
  Attack = false;
}

void BigRobotAI::Update() {
  if (!canShoot || isDead) return;
  engine::GameObject* target = Target.get();
  if (isStop) {
    if (!target) return;
    const engine::Vector3 aim = target->transform().position() + 2.0f * engine::math::kUp;
    for (size_t i = 0; i < Guns.size() && i < 2; ++i)
      if (engine::GameObject* gun = Guns[i].get()) gun->transform().LookAt(aim, engine::math::kUp);
    return;
  }
  engine::NavMeshAgent* agent = thisAgent.get();
  if (!target) {
    // No player left to meet: the robot keeps its rounds.
    PatrolStep(transform(), Waypoints.get(), currentWP, kWaypointReach, agent);
    return;
  }
  const engine::Vector3 targetPosition = target->transform().position();
  playerDistance = engine::math::Distance(transform().position(), targetPosition);

  // Both distance tests are strict. With PlayerDetectDistance 20, a player at 25 m is chased once
  // Attack is set, one at 15 m starts a stand-off while fewer than two parts are lost, and one at
  // exactly 20 m leaves the robot patrolling.
  if (playerDistance > PlayerDetectDistance && Attack) {
    if (agent) {
      agent->isStopped = false;
      agent->SetDestination(targetPosition);
    }
  } else if (playerDistance < PlayerDetectDistance && GunsDestroyedCount < kDisarmingParts) {
    // Set before the coroutine starts, so the next Update takes the aiming branch instead of
    // starting a second stand-off.
    isStop = true;
    StartCoroutine(WaitAndShoot());
    if (agent)
      if (engine::Transform* wp = WaypointAt(Waypoints.get(), currentWP)) agent->SetDestination(wp->position());
  } else {
    PatrolStep(transform(), Waypoints.get(), currentWP, kWaypointReach, agent);
  }
}

engine::Routine BigRobotAI::WaitAndShoot() {
  bool fired = false;
  if (engine::NavMeshAgent* agent = thisAgent.get()) agent->isStopped = true;
  // The model freezes in its current pose for the stand-off.
  if (engine::Animator* animator = thisAnimator.get()) animator->SetEnabled(false);
  double elapsed = 0;
  co_await engine::NextFrame();
  for (;;) {
    if (engine::GameObject* target = Target.get())
      transform().LookAt(target->transform().position(), engine::math::kUp);
    // The test comes before this frame's time is added. At 0.5 s a frame the sixth pass sees 2.5,
    // which is not above the limit, the seventh sees 3.0 and fires, and the tenth reaches 5.0 and
    // leaves the loop.
    if (elapsed > kVolleyAfterSeconds && !fired) {
      fired = true;
      Fire();
    }
    elapsed += engine::Time::deltaTime();
    if (elapsed >= kStandOffSeconds) break;
    co_await engine::NextFrame();
  }
  if (engine::Animator* animator = thisAnimator.get()) animator->SetEnabled(true);
  isStop = false;
  if (engine::NavMeshAgent* agent = thisAgent.get()) agent->isStopped = false;
}

void BigRobotAI::Fire() {
  StartCoroutine(MuzzlesWait());
  for (const auto& point : BulletInitailizePoints)
    if (engine::GameObject* muzzle = point.get())
      LaunchBullet(BulletTemplate, muzzle->transform(), kBulletImpulse, level::FightKind::BigRobot);
}

void BigRobotAI::ShowMuzzles(bool on) {
  for (const auto& flash : GunMuzzles)
    if (engine::GameObject* go = flash.get()) go->SetActive(on);
}

engine::Routine BigRobotAI::MuzzlesWait() {
  ShowMuzzles(true);
  co_await engine::WaitSeconds(kMuzzleFlashSeconds);
  ShowMuzzles(false);
}

void BigRobotAI::OnHit(const shooter::HitRecord& hit) {
  // Comes before the death check, so a hit that lands on an already dead robot is still passed to
  // the tally; the check then keeps Dead from running again.
  TallyHitTaken(world(), level::FightKind::BigRobot, hit);
  Attack = true;
  if (isDead) return;
  Health -= hit.damage;
  if (Health <= 0) {
    isDead = true;
    Dead();
  }
}

void BigRobotAI::Dead() {
  // A stand-off cut short never fires its volley.
  StopAllCoroutines();
  engine::World& w = world();
  TallyDeath(w, level::FightKind::BigRobot);
  if (level::GameManager* manager = level::GameManager::Statics(w).instance) manager->CountDeadEnemies();
  if (Deadbody) engine::Instantiate(Deadbody, transform().position(), transform().rotation());
  w.Destroy(&gameObject());
}

}  // namespace combat
