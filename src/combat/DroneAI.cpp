/*
 * Switches the drone between patrol and attack by the playerDetected flag it shares with the range
 * detector through the World's statics. While the flag is down, Update patrols; once it is up,
 * Update aims, follows the player and polls WaitAndShoot, which fires whenever the drawn wait has
 * run out. A hit raises the flag too, and a fatal one ends in Die.
 */
#include "combat/DroneAI.h"

#include "combat/BulletLauncher.h"
#include "combat/FightTally.h"
#include "combat/WaypointPatrol.h"
#include "core/Random.h"
#include "core/Time.h"
#include "core/World.h"
#include "level/GameManager.h"
#include "level/RangeDetectorController.h"
#include "navigation/NavMeshAgent.h"

namespace combat {

namespace {
bool& PlayerDetected(engine::World& world) { return level::RangeDetectorController::Statics(world).playerDetected; }
}  // namespace

// Gives a point in game time, not a duration: with BulletWait 2 at time 10, the next shot falls
// between 12 and 14.
double DroneAI::DrawShootWait() const {
  return engine::Time::time() + engine::Random::Range(BulletWait, 2 * BulletWait);
}

void DroneAI::Start() {
  Target = world().FindWithTag("Player");
  thisAgent = GetComponent<engine::NavMeshAgent>();
  currentWP = 0;
  ShootWait = DrawShootWait();
}

void DroneAI::Update() {
  // A dead drone is gone at the end of this frame; nothing of it may act meanwhile.
  if (isDead) return;
  engine::GameObject* target = Target.get();
  engine::NavMeshAgent* agent = thisAgent.get();
  if (target) playerDistance = engine::math::Distance(transform().position(), target->transform().position());

  if (!PlayerDetected(world())) {
    // Drawn afresh every patrol frame, so the first shot after an alert comes one to two waits later.
    ShootWait = DrawShootWait();
    PatrolStep(transform(), Waypoints.get(), currentWP, NextWaypointDistance, agent);
    return;
  }
  if (!target) return;  // the player is gone: nothing to attack
  const engine::Vector3 targetPosition = target->transform().position();
  if (engine::GameObject* guns = Guns.get()) guns->transform().LookAt(targetPosition, engine::math::kUp);
  // LaunchBullet pushes along the muzzle's forward axis, so this turn has to come before
  // WaitAndShoot for a shot to use the current aim.
  if (engine::GameObject* muzzle = BulletInitailizePoints.get())
    muzzle->transform().LookAt(targetPosition + 2.0f * target->transform().up(), engine::math::kUp);
  if (agent) agent->SetDestination(targetPosition);
  WaitAndShoot();
  // Inside the attack distance the drone stands still but goes on aiming and firing; its
  // destination keeps being updated for when the player moves away.
  if (agent) agent->isStopped = playerDistance < PlayerAttackDistance;
}

// Called every attack frame, not a coroutine. The next wait counts from now, so a long frame
// yields one shot and no burst to catch up.
void DroneAI::WaitAndShoot() {
  if (ShootWait > engine::Time::time()) return;
  ShootWait = DrawShootWait();
  Fire();
}

void DroneAI::Fire() {
  StartCoroutine(MuzzlesWait());
  if (engine::GameObject* muzzle = BulletInitailizePoints.get())
    LaunchBullet(BulletTemplate, muzzle->transform(), kBulletImpulse, level::FightKind::Drone);
}

engine::Routine DroneAI::MuzzlesWait() {
  if (engine::GameObject* flash = GunMuzzles.get()) flash->SetActive(true);
  co_await engine::WaitSeconds(kMuzzleFlashSeconds);
  // Fetched again because the flash object may have gone during the wait.
  if (engine::GameObject* flash = GunMuzzles.get()) flash->SetActive(false);
}

void DroneAI::OnHit(const shooter::HitRecord& hit) {
  TallyHitTaken(world(), level::FightKind::Drone, hit);
  // Raised before the death check, so even a killing shot alerts the other drones in the World,
  // which read the same flag.
  PlayerDetected(world()) = true;
  if (isDead) return;
  Health -= hit.damage;
  if (Health <= 0) {
    isDead = true;
    Die();
  }
}

void DroneAI::Die() {
  StopAllCoroutines();
  engine::World& w = world();
  level::GameManager::StaticFields& manager = level::GameManager::Statics(w);
  TallyDeath(w, level::FightKind::Drone);
  if (manager.instance) manager.instance->CountDeadEnemies();
  if (manager.instance) manager.instance->EnemyKillEffect();
  if (Deadbody) engine::Instantiate(Deadbody, transform().position(), transform().rotation());
  w.Destroy(&gameObject());
}

}  // namespace combat
