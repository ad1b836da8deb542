/*
 * Turns movement input and an aim into motion, and hits into reactions, damage and death. Input
 * and aim are only stored when set; FixedUpdate applies them to the transform, while Update keeps
 * the animator's flags current. OnHit passes damage to the health component, which calls Die here
 * once health is gone, and Die in turn notifies the health's death listeners. The transform
 * version recorded after each of the motor's own moves is how it tells a placement by other code
 * from its own writes.
 */
#include "shooter/CharacterMotor.h"

#include <algorithm>
#include <cmath>

#include "core/GameObject.h"
#include "core/Time.h"
#include "core/World.h"
#include "physics/CharacterController.h"
#include "presentation/Animator.h"
#include "presentation/AudioSource.h"
#include "shooter/CharacterHealth.h"
#include "shooter/KitHooks.h"

namespace shooter {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
namespace math = engine::math;

namespace {
constexpr float kMaxPitch = 80;
}

void CharacterMotor::Awake() {
  aimYaw_ = transform().eulerAngles().y;
  ownVersion_ = transform().version();
}

void CharacterMotor::SetMoveInput(Vector2 move) {
  float len = glm::length(move);
  move_ = len > 1 ? move / len : move;
}

void CharacterMotor::SetAim(float yawDegrees, float pitchDegrees) {
  // A NaN would pass through fmod and clamp and stay in the aim, since TurnAim adds to the stored
  // angles.
  if (!std::isfinite(yawDegrees) || !std::isfinite(pitchDegrees)) return;
  aimYaw_ = std::fmod(yawDegrees, 360.0f);
  // fmod keeps the sign of its input, so −90 is brought to 270 and the yaw stays within one turn
  // from 0.
  if (aimYaw_ < 0) aimYaw_ += 360;
  aimPitch_ = std::clamp(pitchDegrees, -kMaxPitch, kMaxPitch);
}

void CharacterMotor::AimAlong(Vector3 direction) {
  Vector3 d = math::Normalized(direction);
  if (d == Vector3(0)) return;
  float yaw = glm::degrees(std::atan2(d.x, d.z));
  // Positive pitch looks down, hence the minus: a direction of (0, −1, 0) gives +90, which SetAim
  // limits to 80.
  float pitch = glm::degrees(std::asin(std::clamp(-d.y, -1.0f, 1.0f)));
  SetAim(yaw, pitch);
}

Vector3 CharacterMotor::aimDirection() const { return math::Euler(aimPitch_, aimYaw_, 0) * math::kForward; }

void CharacterMotor::AdoptTeleport() {
  // Someone else placed the character (a level start marker): its new facing becomes the aim.
  if (transform().version() == ownVersion_) return;
  aimYaw_ = transform().eulerAngles().y;
  verticalSpeed_ = 0;
  ownVersion_ = transform().version();
}

void CharacterMotor::FixedUpdate() {
  // This has to precede the turn below, or the old aim would rotate a freshly placed character
  // away from its new facing.
  AdoptTeleport();
  if (!alive_) return;
  float dt = float(engine::Time::deltaTime());
  Quaternion want = math::Euler(0, aimYaw_, 0);
  transform().SetRotation(math::RotateTowards(transform().rotation(), want, TurnSpeed * dt));
  // Walking follows the aim rather than the body's current rotation, so the direction is right
  // even while the body is still turning.
  Vector3 forward = want * math::kForward;
  Vector3 right = want * math::kRight;
  Vector3 walk = (right * move_.x + forward * move_.y) * WalkSpeed;
  MoveBody(walk * dt, dt);
  ownVersion_ = transform().version();
}

void CharacterMotor::MoveBody(Vector3 delta, float dt) {
  auto* controller = GetComponent<engine::CharacterController>();
  if (!controller || !controller->isActiveAndEnabled()) {
    // Without a capsule there is no ground to fall to: the character slides where it is told.
    transform().Translate(delta);
    return;
  }
  // A small downward speed on the ground keeps the capsule pressed to it, so slopes read as grounded.
  if (controller->isGrounded() && verticalSpeed_ < 0) verticalSpeed_ = -1;
  // From −1 on the ground, with Gravity 9.81 and a step of 0.02 s, the speed becomes about −1.196
  // and the capsule is pushed down about 0.024 m.
  verticalSpeed_ -= Gravity * dt;
  controller->Move(delta + Vector3(0, verticalSpeed_ * dt, 0));
  if (controller->isGrounded() && verticalSpeed_ < -1) verticalSpeed_ = -1;
}

void CharacterMotor::Update() {
  SetAnimatorBool("Moving", alive_ && glm::length(move_) > 0.01f);
  // Minus infinity means no reaction is running, so "Hit" is cleared once per reaction and not
  // every frame.
  if (std::isfinite(reactionEnds_) && engine::Time::time() >= reactionEnds_) {
    reactionEnds_ = -std::numeric_limits<double>::infinity();
    SetAnimatorBool("Hit", false);
  }
}

void CharacterMotor::SetAnimatorBool(const char* name, bool value) {
  if (engine::Animator* a = CharacterAnimator.get()) a->SetBool(name, value);
}

void CharacterMotor::Play(const engine::AudioClip& clip) {
  engine::AudioSource* source = Audio.get();
  if (source && clip && KitHooks::SoundOn(world())) source->PlayOneShot(clip);
}

void CharacterMotor::OnHit(const HitRecord& hit) {
  double now = engine::Time::time();
  // The delay limits only the reaction: with a delay of 0.5 s, a hit 0.3 s after the last reaction
  // still deals its damage below. The first hit always passes, because the time since minus
  // infinity is infinite.
  if (alive_ && !(now - lastReaction_ < hit.reactionDelay)) {
    lastReaction_ = now;
    reactionEnds_ = now + HitReactionTime;
    ++reactions_;
    SetAnimatorBool("Hit", true);
    Play(HitSound);
  }
  if (CharacterHealth* health = GetComponent<CharacterHealth>()) {
    // The dealer's position tells the player which side the hit came from; else where it struck.
    const engine::GameObject* attacker = hit.attacker.get();
    health->Deal(hit.damage, attacker ? attacker->transform().position() : hit.position);
  }
}

void CharacterMotor::Die() {
  if (!alive_) return;
  // Cleared before any listener runs, so a listener that calls Die again returns at once.
  alive_ = false;
  move_ = Vector2(0);
  SetAnimatorBool("Moving", false);
  SetAnimatorBool("Dead", true);
  Play(DeathSound);
  // Listeners and the hook may remove this object, so self is tested after each before members are
  // touched.
  engine::ObjectRef<CharacterMotor> self = this;
  if (CharacterHealth* health = GetComponent<CharacterHealth>()) health->NotifyDeath();
  if (!self || !DeathEffect) return;
  KitHooks& hooks = KitHooks::Of(world());
  if (hooks.deathEffect) hooks.deathEffect();
  if (!self) return;
  // The pose is copied while the object still exists, as the effect is placed after Destroy.
  Vector3 position = transform().position();
  Quaternion rotation = transform().rotation();
  world().Destroy(&gameObject());
  engine::Instantiate(DeathEffect, position, rotation);
}

}  // namespace shooter
