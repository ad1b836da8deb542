#pragma once
// Moves a character on the ground by its input relative to the aim, turns it with the aim, plays its hit
// reactions, and dies once.
#include <cstdint>
#include <limits>

#include "core/Component.h"
#include "core/Math.h"
#include "core/ObjectRef.h"
#include "presentation/AudioClip.h"
#include "scene/Prefab.h"
#include "shooter/HitReceiver.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace shooter {

class CharacterMotor : public engine::Component, public HitReceiver {
 public:
  /// Ground speed at full input, metres per second. [Limit: >= 0]
  float WalkSpeed = 3.5f;
  /// How fast the body turns towards the aim, degrees per second. [Limit: > 0]
  float TurnSpeed = 720;
  /// Downward acceleration while off the ground, metres per second². [Limit: >= 0]
  float Gravity = 9.81f;
  /// Seconds a hit reaction plays (the animator's "Hit" is on meanwhile). [Limit: >= 0]
  float HitReactionTime = 0.4f;
  /// Copied at the character's pose when it dies; the character's object is then removed. Not for "Player".
  engine::Prefab DeathEffect;
  /// Optional animator: "Moving", "Hit" and "Dead" booleans.
  engine::ObjectRef<engine::Animator> CharacterAnimator;
  /// Optional voice of the character: HitSound on each hit reaction, DeathSound on death, while the
  /// sound setting is on.
  engine::ObjectRef<engine::AudioSource> Audio;
  engine::AudioClip HitSound;
  engine::AudioClip DeathSound;

  /// Sets the walking input: x right, y forward, relative to the aim; longer than 1 is shortened to 1.
  void SetMoveInput(engine::Vector2 move);
  /// Sets the aim: yaw in degrees about up (0 looks along +Z), pitch in degrees (positive looks down,
  /// limited to ±80).
  void SetAim(float yawDegrees, float pitchDegrees);
  /// Turns the aim by degrees (yaw right positive, pitch down positive).
  void TurnAim(float yawDegrees, float pitchDegrees) { SetAim(aimYaw_ + yawDegrees, aimPitch_ + pitchDegrees); }
  /// Aims along a world direction; a zero direction is ignored.
  void AimAlong(engine::Vector3 direction);
  float aimYaw() const { return aimYaw_; }
  float aimPitch() const { return aimPitch_; }
  /// Unit world direction of the aim.
  engine::Vector3 aimDirection() const;
  engine::Vector2 moveInput() const { return move_; }

  bool isAlive() const { return alive_; }
  /// Dies once: marks the motor dead and tells the health listeners; with a DeathEffect, reports it,
  /// removes the character's object and copies the effect at its pose.
  void Die();

  /// The hit handling: a reaction unless the last began less than the record's reaction delay ago,
  /// then the record's damage is dealt to the character's health.
  void OnHit(const HitRecord& hit) override;
  /// Hit reactions played so far.
  int hitReactionCount() const { return reactions_; }
  /// Game time the last hit reaction began; minus infinity before the first.
  double lastReactionTime() const { return lastReaction_; }

 protected:
  void Awake() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  void SetAnimatorBool(const char* name, bool value);
  void Play(const engine::AudioClip& clip);
  void AdoptTeleport();
  void MoveBody(engine::Vector3 delta, float dt);

  engine::Vector2 move_{0};
  float aimYaw_ = 0;
  float aimPitch_ = 0;
  float verticalSpeed_ = 0;
  bool alive_ = true;
  int reactions_ = 0;
  double lastReaction_ = -std::numeric_limits<double>::infinity();
  double reactionEnds_ = -std::numeric_limits<double>::infinity();
  uint64_t ownVersion_ = 0;  // transform version after the motor's own writes; another value is a teleport
};

}  // namespace shooter
