#include "physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/World.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "physics/detail/BulletMath.h"
#include "physics/detail/BulletWorld.h"
#include "physics/detail/PhysicsObject.h"

namespace engine {

using detail::FromBt;
using detail::Motion;
using detail::ObjectKind;
using detail::PhysicsObject;
using detail::ToBt;

namespace {

constexpr int kSlideIterations = 4;
constexpr int kRecoverIterations = 4;

/// Whether a Bullet object stops the controller: static and kinematic solids, not its own colliders.
struct Obstacles {
  const PhysicsObject* self;
  const Transform* root;
  const detail::BulletWorld* bullet;
  bool Blocks(const btCollisionObject* object) const {
    const PhysicsObject* o = PhysicsObject::Of(object);
    if (!o || o == self || o->trigger || o->motion == Motion::Dynamic) return false;
    if (!bullet->LayersCollide(self->layer, o->layer)) return false;
    const GameObject& owner = o->kind == ObjectKind::Body ? o->rigidbody->gameObject() : o->collider->gameObject();
    return !owner.transform().IsChildOf(*root);
  }
};

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const btVector3& from, const btVector3& to, const Obstacles& blockers, const btVector3& moving)
      : ClosestConvexResultCallback(from, to), obstacles(blockers), direction(moving) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return obstacles.Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Surfaces it moves away from or along do not stop it (it may start touching them).
    if (n.dot(direction) > -1e-4f) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  const Obstacles& obstacles;
  btVector3 direction;
};

struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
  PenetrationCallback(const Obstacles& blockers, const btCollisionObject* body) : obstacles(blockers), self(body) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return obstacles.Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (cp.getDistance() < deepest) {
      deepest = cp.getDistance();
      // The normal points from the manifold's second object towards its first.
      push = w0->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    }
    return 0;
  }
  const Obstacles& obstacles;
  const btCollisionObject* self;
  btScalar deepest = 0;
  btVector3 push{0, 0, 0};
};

}  // namespace

ColliderShape CharacterController::shape() const {
  return {ColliderShape::Kind::Capsule, center, Vector3(radius, height, 0), 1};
}

CollisionFlags CharacterController::Move(Vector3 delta) {
  PhysicsWorld* physics = world().FindSystem<PhysicsWorld>();
  if (!physics || !PhysicsWorld::Live(*this)) return CollisionNone;
  if (glm::length(delta) < minMoveDistance) return collisionFlags();
  PhysicsObject* o = physics->PlaceController(*this);  // picks up size changes made since the last step
  if (!o) return CollisionNone;
  detail::BulletWorld& bullet = physics->bullet();
  const auto* capsule = static_cast<const btConvexShape*>(o->shape.get());
  const Obstacles obstacles{o, &transform(), &bullet};
  const float skin = std::max(skinWidth, 1e-3f);
  const float walkable = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f))) - 1e-4f;

  Transform& t = transform();
  const Vector3 start = t.TransformPoint(center);
  Vector3 pos = start;

  // Something moved into it (a door, a platform): step out first, or every sweep would stop at once.
  for (int i = 0; i < kRecoverIterations; ++i) {
    o->object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pos)));
    PenetrationCallback cb(obstacles, o->object.get());
    bullet.world().contactTest(o->object.get(), cb);
    if (cb.deepest > -1e-4f) break;
    pos += FromBt(cb.push) * (float(-cb.deepest) + 1e-4f);
  }

  // Fraction of motion before touching, with the surface normal and point there; it looks skin
  // metres further, so what lies just past the end counts too (a fraction above 1). 1 or more and
  // no normal: free.
  Vector3 contact(0);
  auto sweep = [&](Vector3 from, Vector3 motion, Vector3& normal) -> float {
    const float len = glm::length(motion);
    if (len < 1e-6f) return 2;
    const Vector3 dir = motion / len;
    const btVector3 a = ToBt(from), b = ToBt(from + dir * (len + skin));
    SweepCallback cb(a, b, obstacles, ToBt(dir));
    bullet.world().convexSweepTest(capsule, btTransform(btQuaternion::getIdentity(), a),
                                   btTransform(btQuaternion::getIdentity(), b), cb);
    if (!cb.hasHit()) return 2;
    normal = math::Normalized(FromBt(cb.m_hitNormalWorld));
    contact = FromBt(cb.m_hitPointWorld);
    return float(cb.m_closestHitFraction) * (len + skin) / len;
  };
  auto classify = [&](Vector3 n) -> uint8_t {
    if (n.y >= walkable) return CollisionBelow;
    if (n.y <= -0.5f) return CollisionAbove;
    return CollisionSides;
  };
  const auto* upright = static_cast<const btCapsuleShape*>(o->shape.get());
  const float feetStart = pos.y - float(upright->getHalfHeight() + upright->getRadius());

  // One try at the move from p, climbing up to stepUp metres: rise, walk, come back down.
  auto attempt = [&](Vector3 p, float stepUp, uint8_t& flags) {
    // Moves along motion, sliding on what it meets. Landing, walkable ground ends the move, and so
    // does a step's edge no higher than stepTop (its rounded normal reads as too steep).
    float stepTop = -std::numeric_limits<float>::infinity();
    auto slide = [&](Vector3 motion, bool landing) {
      Vector3 remaining = motion;
      for (int i = 0; i < kSlideIterations && glm::length(remaining) > 1e-5f; ++i) {
        Vector3 n(0);
        const float f = sweep(p, remaining, n);
        if (n == Vector3(0)) {
          p += remaining;
          return;
        }
        // To the contact, then out along the normal to skin metres (out of it, when it began closer).
        p += remaining * f + n * skin;
        const uint8_t hit = landing && contact.y <= stepTop ? uint8_t(CollisionBelow) : classify(n);
        flags |= hit;
        if (landing && hit == CollisionBelow) return;
        Vector3 plane = n;
        if (!landing && hit != CollisionBelow) {
          // Too steep to walk: a wall, whatever its tilt.
          plane.y = 0;
          plane = math::Normalized(plane);
          if (plane == Vector3(0)) return;
        }
        Vector3 rest = remaining * std::max(0.0f, 1 - f);
        rest -= plane * glm::dot(rest, plane);
        if (glm::dot(rest, motion) <= 0) return;
        remaining = rest;
      }
    };
    const float rise = stepUp + std::max(delta.y, 0.0f);
    float risen = 0;
    if (rise > 0) {
      const float before = p.y;
      Vector3 n(0);
      const float f = sweep(p, Vector3(0, rise, 0), n);
      if (n == Vector3(0)) {
        p.y += rise;
      } else {
        p += Vector3(0, rise, 0) * std::min(f, 1.0f) + n * skin;
        flags |= CollisionAbove;
      }
      risen = std::max(p.y - before, 0.0f);
    }
    const Vector3 horizontal(delta.x, 0, delta.z);
    if (glm::length(horizontal) > 1e-6f) slide(horizontal, false);
    if (stepUp > 0) stepTop = feetStart + stepUp;
    // Back down by what it climbed, plus any fall asked for: this lands on steps and ground.
    const float fall = risen - delta.y;
    if (fall > 0) slide(Vector3(0, -fall, 0), true);
    return p;
  };

  const bool walking = glm::length(Vector3(delta.x, 0, delta.z)) > 1e-6f;
  const float stepUp = walking && (flags_ & CollisionBelow) ? std::max(stepOffset, 0.0f) : 0.0f;
  uint8_t flags = CollisionNone;
  Vector3 end = attempt(pos, stepUp, flags);
  if (stepUp > 0 && (flags & CollisionSides) && end.y <= pos.y + 1e-3f) {
    // Stepping gained no height against a wall (a ledge too high): walk as if there were no step,
    // or the raised capsule would reach over the ledge's edge and be pushed back every frame.
    uint8_t plain = CollisionNone;
    end = attempt(pos, 0, plain);
    flags = plain;
  }
  pos = end;

  const Vector3 moved = pos - start;
  t.SetPosition(t.position() + moved);
  o->object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pos)));
  bullet.world().updateSingleAabb(o->object.get());
  o->version = t.version();
  flags_ = flags;
  const FrameClock& clock = world().clock();
  const double dt = clock.inFixedStep ? clock.fixedDeltaTime : clock.deltaTime;
  velocity_ = dt > 0 ? moved / float(dt) : Vector3(0);
  return CollisionFlags(flags_);
}

}  // namespace engine
