/*
 * Copies the grenade template at the hand, names this character as its thrower and pushes it along
 * the lifted aim. A time stamp, not a flag, blocks further throws until ThrowTime has passed.
 */
#include "shooter/GrenadeThrower.h"

#include "core/GameObject.h"
#include "core/Time.h"
#include "core/World.h"
#include "physics/Rigidbody.h"
#include "shooter/CharacterMotor.h"
#include "shooter/Grenade.h"

namespace shooter {

using engine::Vector3;
namespace math = engine::math;

bool GrenadeThrower::throwing() const { return engine::Time::time() + 1e-9 < busyUntil_; }

bool GrenadeThrower::Throw() {
  if (throwing() || !GrenadeTemplate) return false;
  // Set before the copy is made, so a failed copy also uses up the throw time.
  busyUntil_ = engine::Time::time() + ThrowTime;
  CharacterMotor* motor = GetComponent<CharacterMotor>();
  float yaw = motor ? motor->aimYaw() : transform().eulerAngles().y;
  float pitch = motor ? motor->aimPitch() : 0.0f;
  // Lift is subtracted because positive pitch looks down: a level aim with a lift of 20 gives -20,
  // which is upwards.
  Vector3 direction = math::Euler(pitch - LiftAngle, yaw, 0) * math::kForward;
  engine::GameObject* hand = Hand.get();
  Vector3 ahead = math::Euler(0, yaw, 0) * math::kForward * 0.6f;
  Vector3 start = hand ? hand->transform().position() : transform().position() + Vector3(0, 1.5f, 0) + ahead;
  engine::GameObject* copy = engine::Instantiate(GrenadeTemplate, start, math::LookRotation(direction));
  if (!copy) return false;
  ++thrown_;
  if (Grenade* grenade = copy->GetComponent<Grenade>()) grenade->SetThrower(&gameObject());
  Launch(*copy, direction * ThrowSpeed);
  return true;
}

void GrenadeThrower::Launch(engine::GameObject& grenade, Vector3 velocity) {
  // Without a Rigidbody the grenade gets no push, yet the throw still counts.
  if (auto* body = grenade.GetComponent<engine::Rigidbody>()) body->AddForce(velocity, engine::ForceMode::VelocityChange);
}

}  // namespace shooter
