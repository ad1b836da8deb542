/*
 * Routes linear velocity and pushes to whatever holds the motion: an entry among the swept bodies,
 * tested first, else the Bullet body. Without either, velocities are kept in plain fields while
 * pushes are dropped. AddForce and AddTorque have PhysicsWorld apply changed settings before they
 * choose a Bullet call by mode. AddExplosionForce works out a direction and a strength, then ends
 * in AddForce.
 */
#include "physics/Rigidbody.h"

#include "core/GameObject.h"
#include "core/World.h"
#include "physics/PhysicsWorld.h"
#include "physics/detail/BulletMath.h"
#include "physics/detail/PhysicsObject.h"
#include "physics/detail/SweptBodies.h"

namespace engine {

using detail::FromBt;
using detail::ToBt;

void Rigidbody::OnEnable() { PhysicsWorld::Of(world()).RigidbodyEnabled(*this); }

void Rigidbody::OnDisable() {
  // The lookup may find no physics system; then there is nothing to tell and only the flag records
  // that the body went offline.
  if (auto* physics = world().FindSystem<PhysicsWorld>())
    physics->RigidbodyDisabled(*this);
  else
    offline_ = true;
}

Vector3 Rigidbody::velocity() const {
  if (sweptSlot_ >= 0) return PhysicsWorld::Of(world()).swept().Velocity(*this);
  return body_ ? FromBt(body_->body()->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(Vector3 v) {
  if (sweptSlot_ >= 0) return PhysicsWorld::Of(world()).swept().SetVelocity(*this, v);
  if (!body_) {
    velocity_ = v;
    return;
  }
  body_->body()->setLinearVelocity(ToBt(v));
  // Setting a velocity does not wake a Bullet body, and a sleeping one would stay where it is.
  body_->body()->activate(true);
}

Vector3 Rigidbody::angularVelocity() const { return body_ ? FromBt(body_->body()->getAngularVelocity()) : angularVelocity_; }

void Rigidbody::SetAngularVelocity(Vector3 w) {
  if (!body_) {
    angularVelocity_ = w;
    return;
  }
  body_->body()->setAngularVelocity(ToBt(w));
  body_->body()->activate(true);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (sweptSlot_ >= 0 && !isKinematic) return PhysicsWorld::Of(world()).swept().Push(*this, force, mode, world().clock().fixedDeltaTime);
  if (!body_) return;
  // Field writes since the last step count first (isKinematic = false, then a push).
  world().System<PhysicsWorld>().ApplySettings(*this);
  if (isKinematic) return;
  btRigidBody* body = body_->body();
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force: body->applyCentralForce(f); break;
    // Bullet multiplies forces by the inverse mass, so dividing by it here cancels the mass: at 2
    // kg, 10 m/s² becomes 20 N, which Bullet turns back into 10 m/s².
    case ForceMode::Acceleration: body->applyCentralForce(f / body->getInvMass()); break;
    case ForceMode::Impulse: body->applyCentralImpulse(f); break;
    // The linear factor scales each axis, so an axis locked with 0 gains no speed.
    case ForceMode::VelocityChange: body->setLinearVelocity(body->getLinearVelocity() + f * body->getLinearFactor()); break;
  }
  body->activate(true);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  if (!body_) return;
  // Field writes since the last step count first (isKinematic = false, then a push).
  world().System<PhysicsWorld>().ApplySettings(*this);
  if (isKinematic) return;
  btRigidBody* body = body_->body();
  const btVector3 t = ToBt(torque);
  // Acceleration and velocity change ignore the inertia: map through it so Bullet's calls apply them as given.
  const btMatrix3x3& invInertia = body->getInvInertiaTensorWorld();
  switch (mode) {
    case ForceMode::Force: body->applyTorque(t); break;
    case ForceMode::Impulse: body->applyTorqueImpulse(t); break;
    case ForceMode::Acceleration: {
      // Bullet will multiply this by the inverse inertia, which gives back t as the angular
      // acceleration.
      btVector3 torqueNeeded = invInertia.inverse() * t;
      body->applyTorque(torqueNeeded);
      break;
    }
    case ForceMode::VelocityChange:
      body->setAngularVelocity(body->getAngularVelocity() + t * body->getAngularFactor());
      break;
  }
  body->activate(true);
}

void Rigidbody::AddExplosionForce(float explosionForce, Vector3 centre, float radius, float upwardsModifier, ForceMode mode) {
  const Vector3 at = worldCenterOfMass();
  const float distance = glm::length(at - centre);
  // Range and falloff use the true centre; only the direction below uses the lowered one.
  if (radius > 0 && distance > radius) return;
  // With radius 10 and distance 4 the factor is 0.6, so a force of 500 pushes with 300; at the
  // radius itself it reaches 0.
  const float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
  // The modifier lowers the centre for the direction only, so the push lifts.
  Vector3 direction = math::Normalized(at - (centre - math::kUp * upwardsModifier));
  // A body exactly at the lowered centre has no direction away from it, so it is pushed straight
  // up.
  if (direction == Vector3(0)) direction = math::kUp;
  AddForce(direction * (explosionForce * falloff), mode);
}

Vector3 Rigidbody::worldCenterOfMass() const {
  return body_ ? FromBt(body_->body()->getCenterOfMassPosition()) : transform().position();
}

bool Rigidbody::IsSleeping() const { return body_ && body_->body()->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::WakeUp() {
  if (body_) body_->body()->activate(true);
}

}  // namespace engine
