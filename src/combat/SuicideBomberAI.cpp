/*
 * Takes a bomber from chase to blast. Update measures the distance to the target and chooses
 * between rolling on, braking and cancelling; braking starts the SuicideBlast coroutine, which
 * blinks, goes off, waits and then hurts what is in reach. isDetected keeps the countdown single,
 * isBlast marks the point of no return, and isDead ends both updates and damage intake. Hits enter
 * through OnHit, and Die removes the bomber only if it has not yet gone off.
 */
#include "combat/SuicideBomberAI.h"

#include <limits>

#include "combat/BlastReach.h"
#include "combat/EnemiesAttack.h"
#include "combat/FightTally.h"
#include "combat/LevelReports.h"
#include "combat/rotating.h"
#include "core/Log.h"
#include "core/Time.h"
#include "core/World.h"
#include "navigation/NavMeshAgent.h"
#include "presentation/Animator.h"
#include "presentation/Material.h"
#include "presentation/MeshRenderer.h"
#include "presentation/Shader.h"

namespace combat {

void SuicideBomberAI::Start() {
  if (!thisRenderer) thisRenderer = GetComponent<engine::MeshRenderer>();
  const engine::Shader* standard = engine::Shader::Find("Standard");
  tempMat = standard ? std::make_shared<engine::Material>(*standard) : std::make_shared<engine::Material>();
  if (thisMaterial) tempMat->CopyPropertiesFromMaterial(*thisMaterial);
  // Its own copy, so that each bomber blinks by itself.
  if (engine::MeshRenderer* renderer = thisRenderer.get()) renderer->sharedMaterial = tempMat;
  // Comes after the property copy, which could otherwise put the source material's colour over
  // NormalColor.
  Paint(NormalColor);
  Target = world().FindWithTag("Player");
  thisAgent = GetComponent<engine::NavMeshAgent>();
  if (rotating* ball = BallRotater.get()) BallAnimator = ball->gameObject().GetComponent<engine::Animator>();
}

void SuicideBomberAI::Paint(engine::Color c) const {
  if (!tempMat) return;
  tempMat->SetColor(c);
  tempMat->SetColor(kEmission, c);
}

// The ball is moved either by its spin component or by its Animator: enabling one disables the
// other, so they do not compete. Both are optional.
void SuicideBomberAI::Spin(bool rolling) const {
  if (engine::Animator* animator = BallAnimator.get()) animator->SetEnabled(!rolling);
  if (rotating* ball = BallRotater.get()) ball->SetEnabled(rolling);
}

void SuicideBomberAI::Update() {
  // The isBlast test also protects the blast: without it, a player stepping back during the final
  // wait would reach StopAllCoroutines below and call it off.
  if (isBlast || isDead || !EnemiesAttack(world())) return;
  engine::GameObject* target = Target.get();
  if (!target) return;  // nobody to chase
  const engine::Vector3 at = target->transform().position();
  playerDistance = engine::math::Distance(transform().position(), at);
  if (playerDistance > PlayerAttackDistance) {
    // Out of reach: the agent keeps its last orders and a running countdown goes on.
    Spin(true);
    return;
  }
  engine::NavMeshAgent* agent = thisAgent.get();
  if (agent) agent->SetDestination(at);
  if (playerDistance < kCloseDistance) {
    Spin(false);
    if (!isDetected) {
      // Set before the coroutine starts, whose first step runs inside StartCoroutine; later frames
      // in range then find the countdown already begun.
      isDetected = true;
      StartCoroutine(SuicideBlast());
    }
    if (agent) agent->isStopped = true;
  } else {
    Spin(true);
    // Clearing the flag lets the next approach start a new countdown from zero; at exactly 4 m
    // this branch is the one taken.
    isDetected = false;
    Paint(NormalColor);
    StopAllCoroutines();
    if (agent) agent->isStopped = false;
  }
}

engine::Routine SuicideBomberAI::SuicideBlast() {
  double t = 0;
  // A BlastDelay of 0 or less skips the loop, so nothing is divided by zero and the effect appears
  // at once.
  while (t < BlastDelay) {
    co_await engine::NextFrame();
    // Painted before the frame's time is added, so the first blink frame is exactly NormalColor.
    // With a delay of 2 s, t = 0.5 gives a quarter of the way to BlastColor.
    Paint(engine::math::Lerp(NormalColor, BlastColor, float(t / BlastDelay)));
    t += engine::Time::deltaTime();
  }
  if (BlastEffect)
    if (engine::GameObject* effect = engine::Instantiate(BlastEffect))
      effect->transform().SetPosition(transform().position() + engine::math::kUp);
  isBlast = true;
  co_await engine::WaitSeconds(kBlastWait);
  engine::Log::Info("Tha");
  const engine::Vector3 centre = transform().position();
  TallyShot(world(), level::FightKind::SuicideBomber);
  // One hit on the player however many of its colliders it reaches; each other enemy struck is friendly fire.
  bool reached = false;
  float taken = 0;
  for (const auto& struck : BlastReach(centre, kBlastRadius))
    if (engine::GameObject* go = StillStanding(struck)) {
      const PlayerHurt hurt(go);
      // The bomber may be among the objects struck; it is left out so that its own hit is not
      // counted as friendly fire.
      const bool ally = go != &gameObject() && KindOf(*go);
      if (!Apply(go, centre)) continue;
      if (hurt.onPlayer()) {
        reached = true;
        taken += hurt.taken();
      } else if (ally) {
        TallyFriendlyFire(world(), Damage);
      }
    }
  if (reached) TallyPlayerHit(world(), level::FightKind::SuicideBomber, taken);
  isDead = true;
  world().Destroy(&gameObject());
}

bool SuicideBomberAI::Apply(engine::GameObject* target, engine::Vector3 position) {
  if (!(Damage > std::numeric_limits<float>::denorm_min()) || !target) return false;
  shooter::HitRecord hit;
  hit.position = position;
  hit.damage = Damage;
  hit.target = target;
  hit.hitType = shooter::HitType::Explosion;
  hit.reactionDelay = 0;
  shooter::SendHit(target, hit);
  if (target->CompareTag("Player")) ShakeFor(target, kShakeIntensity, kShakeSeconds);
  return true;
}

void SuicideBomberAI::OnHit(const shooter::HitRecord& hit) {
  TallyHitTaken(world(), level::FightKind::SuicideBomber, hit);
  if (isDead) return;
  Health -= hit.damage;
  if (Health <= 0) {
    // Die tests died_ and not isDead, since isDead is already set here. After detonation Die
    // returns at once, and the flag merely shuts out further damage while the blast runs its
    // course.
    isDead = true;
    Die();
  }
}

void SuicideBomberAI::Die() {
  // Once it has gone off the blast comes anyway, its own included.
  if (isBlast || died_) return;
  died_ = true;
  isDead = true;
  // A countdown ending later in this frame must not blow it up.
  StopAllCoroutines();
  engine::World& w = world();
  TallyDeath(w, level::FightKind::SuicideBomber);
  ReportKillEffect(w);
  if (Deadbody)
    if (engine::GameObject* body = engine::Instantiate(Deadbody)) body->transform().SetPosition(transform().position());
  w.Destroy(&gameObject());
}

}  // namespace combat
