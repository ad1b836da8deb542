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
  if (auto* physics = world().FindSystem<PhysicsWorld>())
    physics->RigidbodyDisabled(*this);
  else
    link_.offline = true;
}

btRigidBody* Rigidbody::body() const {
  if (!link_.body) return nullptr;
  const auto* physics = world().FindSystem<PhysicsWorld>();
  const detail::PhysicsObject* o = physics ? physics->Find(link_.body) : nullptr;
  return o ? o->body() : nullptr;
}

Vector3 Rigidbody::velocity() const {
  if (link_.sweptSlot >= 0) return PhysicsWorld::Of(world()).swept().Velocity(*this);
  const btRigidBody* b = body();
  return b ? FromBt(b->getLinearVelocity()) : link_.velocity;
}

void Rigidbody::SetVelocity(Vector3 v) {
  if (link_.sweptSlot >= 0) return PhysicsWorld::Of(world()).swept().SetVelocity(*this, v);
  btRigidBody* b = body();
  if (!b) {
    link_.velocity = v;
    return;
  }
  b->setLinearVelocity(ToBt(v));
  b->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
  const btRigidBody* b = body();
  return b ? FromBt(b->getAngularVelocity()) : link_.angularVelocity;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
  btRigidBody* b = body();
  if (!b) {
    link_.angularVelocity = w;
    return;
  }
  b->setAngularVelocity(ToBt(w));
  b->activate(true);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (link_.sweptSlot >= 0 && !isKinematic)
    return PhysicsWorld::Of(world()).swept().Push(*this, force, mode, world().clock().fixedDeltaTime);
  if (!body()) return;
  // Field writes since the last step count first (isKinematic = false, then a push).
  world().System<PhysicsWorld>().ApplySettings(*this);
  if (isKinematic) return;
  btRigidBody* body = this->body();
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force: body->applyCentralForce(f); break;
    case ForceMode::Acceleration: body->applyCentralForce(f / body->getInvMass()); break;
    case ForceMode::Impulse: body->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: body->setLinearVelocity(body->getLinearVelocity() + f * body->getLinearFactor()); break;
  }
  body->activate(true);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  if (!body()) return;
  // Field writes since the last step count first (isKinematic = false, then a push).
  world().System<PhysicsWorld>().ApplySettings(*this);
  if (isKinematic) return;
  btRigidBody* body = this->body();
  const btVector3 t = ToBt(torque);
  // Acceleration and velocity change ignore the inertia: map through it so Bullet's calls apply them as given.
  const btMatrix3x3& invInertia = body->getInvInertiaTensorWorld();
  switch (mode) {
    case ForceMode::Force: body->applyTorque(t); break;
    case ForceMode::Impulse: body->applyTorqueImpulse(t); break;
    case ForceMode::Acceleration: {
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
  if (radius > 0 && distance > radius) return;
  const float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
  // The modifier lowers the centre for the direction only, so the push lifts.
  Vector3 direction = math::Normalized(at - (centre - math::kUp * upwardsModifier));
  if (direction == Vector3(0)) direction = math::kUp;
  AddForce(direction * (explosionForce * falloff), mode);
}

Vector3 Rigidbody::worldCenterOfMass() const {
  const btRigidBody* b = body();
  return b ? FromBt(b->getCenterOfMassPosition()) : transform().position();
}

bool Rigidbody::IsSleeping() const {
  const btRigidBody* b = body();
  return b && b->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
  if (btRigidBody* b = body()) b->activate(true);
}

}  // namespace engine
