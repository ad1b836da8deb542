#include "physics/detail/SweptBodies.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "core/GameObject.h"
#include "core/World.h"
#include "physics/CharacterController.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "physics/detail/BodyStore.h"
#include "physics/detail/BulletMath.h"
#include "physics/detail/BulletWorld.h"
#include "physics/detail/Delivery.h"
#include "physics/detail/Doomed.h"
#include "physics/detail/ExactRay.h"
#include "physics/detail/PhysicsObject.h"
#include "physics/detail/ShapeFactory.h"

namespace engine::detail {

namespace {

/// Bullet keeps (1 - d)^dt of the velocity per step for a damping d: the share
/// a drag k leaves, 1 / (1 + k dt).
float Keep(float drag, double dt) {
  if (!(drag > 0) || dt <= 0) return 1;
  return float(1.0 / (1.0 + double(drag) * dt));
}

bool Going(const Collider& c) { return c.destroyRequested() || Doomed(c.gameObject()); }

/// The Bullet objects a shot on a layer meets: those of other bodies whose
/// layers collide with its own.
bool Meets(const BulletWorld& bullet, const PhysicsObject& o, int layer, const Rigidbody* self) {
  return bullet.LayersCollide(layer, o.layer) && (!self || o.rigidbody != self);
}

// The first solid hit along a shot's ray, and the triggers before it.
struct ShotRay : btCollisionWorld::RayResultCallback {
  ShotRay(const BulletWorld& world, int shotLayer, const Rigidbody* shot,
          std::vector<std::pair<Collider*, float>>& triggers)
      : bullet(world), layer(shotLayer), self(shot), crossed(triggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const PhysicsObject* o = PhysicsObject::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return o && Meets(bullet, *o, layer, self);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const PhysicsObject* o = PhysicsObject::Of(r.m_collisionObject);
    Collider* c = o ? o->ColliderAt(r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1) : nullptr;
    if (!c || Going(*c)) return m_closestHitFraction;
    if (o->trigger) {
      // Kept on: the solid hit may still come nearer. Farther ones are dropped
      // afterwards.
      auto it = std::find_if(crossed.begin(), crossed.end(), [&](const auto& t) { return t.first == c; });
      if (it == crossed.end()) crossed.emplace_back(c, float(r.m_hitFraction));
      return m_closestHitFraction;
    }
    if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    solid = o;
    collider = c;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
  const BulletWorld& bullet;
  int layer;
  const Rigidbody* self;
  std::vector<std::pair<Collider*, float>>& crossed;
  const PhysicsObject* solid = nullptr;
  Collider* collider = nullptr;
  btVector3 normal{0, 0, 0};
};

// Triggers a shot's centre is inside.
struct InsideTriggers : btCollisionWorld::ContactResultCallback {
  InsideTriggers(const BulletWorld& world, int shotLayer, const Rigidbody* shot, const btCollisionObject* sphere,
                 std::vector<std::pair<Collider*, float>>& triggers)
      : bullet(world), layer(shotLayer), self(shot), probe(sphere), crossed(triggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const PhysicsObject* o = PhysicsObject::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return o && o->trigger && Meets(bullet, *o, layer, self);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    if (cp.getDistance() > 0) return 0;
    Collider* c = ProbedCollider(probe, w0, index0, w1, index1);
    if (!c || Going(*c)) return 0;
    if (std::find_if(crossed.begin(), crossed.end(), [&](const auto& t) { return t.first == c; }) == crossed.end())
      crossed.emplace_back(c, 1.0f);
    return 0;
  }
  const BulletWorld& bullet;
  int layer;
  const Rigidbody* self;
  const btCollisionObject* probe;
  std::vector<std::pair<Collider*, float>>& crossed;
};

// The nearest solid a shot's sphere already touches where it is made.
struct StartTouch : btCollisionWorld::ContactResultCallback {
  StartTouch(const BulletWorld& world, int shotLayer, const Rigidbody* shot, const btCollisionObject* sphere)
      : bullet(world), layer(shotLayer), self(shot), probe(sphere) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const PhysicsObject* o = PhysicsObject::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return o && !o->trigger && Meets(bullet, *o, layer, self);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    if (cp.getDistance() >= ContactTracker::kTouchDistance || (collider && cp.getDistance() >= distance)) return 0;
    const bool probeFirst = w0->getCollisionObject() == probe;
    const PhysicsObject* o = PhysicsObject::Of((probeFirst ? w1 : w0)->getCollisionObject());
    Collider* c = o ? o->ColliderAt(probeFirst ? index1 : index0) : nullptr;
    if (!c || Going(*c)) return 0;
    solid = o;
    collider = c;
    distance = float(cp.getDistance());
    point = probeFirst ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA();
    // Bullet's normal points from B towards A: turn it to point from the solid
    // towards the shot.
    normal = probeFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    return 0;
  }
  const BulletWorld& bullet;
  int layer;
  const Rigidbody* self;
  const btCollisionObject* probe;
  const PhysicsObject* solid = nullptr;
  Collider* collider = nullptr;
  float distance = 0;
  btVector3 point{0, 0, 0}, normal{0, 0, 0};
};

Vector3 VelocityOf(const PhysicsObject& o) { return FromBt(o.velocityBefore); }

}  // namespace

SweptBodies::SweptBodies(const BodyStore& store)
    : store_(store), probeShape_(std::make_unique<btSphereShape>(btScalar(1e-3))), probe_(std::make_unique<btCollisionObject>()) {
  probe_->setCollisionShape(probeShape_.get());
}

// Its bodies' owners may be gone already: they are not touched.
SweptBodies::~SweptBodies() = default;

SweptBodies::Body* SweptBodies::Find(const Rigidbody& rb) {
  const int i = rb.physicsLink().sweptSlot;
  return i >= 0 && size_t(i) < bodies_.size() && bodies_[size_t(i)].rigidbody == &rb ? &bodies_[size_t(i)] : nullptr;
}

const SweptBodies::Body* SweptBodies::Find(const Rigidbody& rb) const {
  return const_cast<SweptBodies*>(this)->Find(rb);
}

void SweptBodies::Place(Rigidbody& rb) {
  Body* b = Find(rb);
  if (!b) {
    rb.physicsLink().sweptSlot = int(bodies_.size());
    b = &bodies_.emplace_back();
    b->rigidbody = &rb;
    b->transform = &rb.transform();
    b->velocity = rb.physicsLink().velocity;
    b->position = rb.transform().position();
    b->version = rb.transform().version();
  }
  // It strikes with its first live solid collider, as a body with one shape
  // would.
  b->collider = nullptr;
  b->offset = Vector3(0);
  b->reach = 0;
  for (Collider* k : rb.gameObject().GetComponentsInChildren<Collider>()) {
    if (!PhysicsWorld::Live(*k) || k->isTrigger || dynamic_cast<CharacterController*>(k) ||
        PhysicsWorld::AttachedBody(*k) != &rb)
      continue;
    const BuiltShape shape = BuildShape(*k, k->transform().lossyScale());
    if (!shape.shape || !shape.convex) continue;
    b->collider = k;
    b->offset =
        k->transform().position() + k->transform().rotation() * FromBt(shape.center) - rb.transform().position();
    b->reach = shape.innerRadius;
    break;
  }
}

void SweptBodies::Remove(Rigidbody& rb) {
  Body* b = Find(rb);
  if (!b) return;
  const size_t i = size_t(b - bodies_.data());
  rb.physicsLink().sweptSlot = -1;
  rb.physicsLink().velocity = Vector3(0);  // it comes back at rest, where its transform is
  if (i + 1 != bodies_.size()) {
    bodies_[i] = bodies_.back();
    bodies_[i].rigidbody->physicsLink().sweptSlot = int(i);
  }
  bodies_.pop_back();
}

void SweptBodies::Unswept(std::vector<Rigidbody*>& out) const {
  for (const Body& b : bodies_)
    if (!b.rigidbody->swept || b.rigidbody->isKinematic) out.push_back(b.rigidbody);
}

Vector3 SweptBodies::Velocity(const Rigidbody& rb) const {
  const Body* b = Find(rb);
  return b ? b->velocity : Vector3(0);
}

void SweptBodies::SetVelocity(Rigidbody& rb, Vector3 v) {
  if (Body* b = Find(rb)) {
    b->velocity = v;
    b->resting = false;
  }
}

void SweptBodies::Push(Rigidbody& rb, Vector3 f, ForceMode mode, double dt) {
  Body* b = Find(rb);
  if (!b) return;
  const float mass = std::max(rb.mass, 1e-6f);
  Vector3 change = f;
  switch (mode) {
    case ForceMode::Force:
      change = f / mass * float(dt);
      break;
    case ForceMode::Acceleration:
      change = f * float(dt);
      break;
    case ForceMode::Impulse:
      change = f / mass;
      break;
    case ForceMode::VelocityChange:
      break;
  }
  SetVelocity(rb, b->velocity + change);
}

// ---------------------------------------------------------------- step

void SweptBodies::Step(BulletWorld& bullet, Vector3 gravity, double dt, Vector3 boundsMin, Vector3 boundsMax) {
  hits_.clear();
  touches_.clear();
  if (bodies_.empty()) return;
  // Bullet brings its bounds up to date at the start of a step; the bodies have moved since. Only the
  // awake ones: the level's static geometry has not, and recomputing all of it cost more than the rays.
  btCollisionWorld& world = bullet.world();
  const bool all = world.getForceUpdateAllAabbs();
  world.setForceUpdateAllAabbs(false);
  world.updateAabbs();
  world.setForceUpdateAllAabbs(all);
  for (Body& b : bodies_) {
    if (b.leaving) continue;
    Rigidbody& rb = *b.rigidbody;
    if (rb.destroyRequested() || Doomed(rb.gameObject())) continue;
    if (const uint64_t v = b.transform->version(); v != b.version) {
      // Moved by code: it goes on from there, not swept across the jump.
      b.position = b.transform->position();
      b.version = v;
    }
    Move(b, bullet, gravity, float(dt));
    const Vector3 p = b.position;
    if (p.x < boundsMin.x || p.y < boundsMin.y || p.z < boundsMin.z || p.x > boundsMax.x || p.y > boundsMax.y ||
        p.z > boundsMax.z) {
      // Nothing else would ever stop a shot that hits nothing.
      b.leaving = true;
      engine::Destroy(&rb.gameObject());
    }
  }
}

void SweptBodies::Move(Body& b, BulletWorld& bullet, Vector3 gravity, float dt) {
  Rigidbody& rb = *b.rigidbody;
  const int layer = rb.gameObject().layer();
  crossed_.clear();
  const Vector3 before = b.velocity;
  if (!b.resting) {
    // As Bullet integrates a body: drag first, then gravity, then the move at
    // the new velocity.
    if (rb.drag != b.drag) {
      b.drag = rb.drag;
      b.keep = Keep(rb.drag, dt);
    }
    b.velocity *= b.keep;
    if (rb.useGravity) b.velocity += gravity * dt;
  }
  const Vector3 step = b.resting ? Vector3(0) : b.velocity * dt;
  const float travel = glm::length(step);
  bool moved = travel > 0;
  if (b.fresh && b.collider && b.reach > 0) {
    // A ray sees no surface it starts behind: a shot made touching a solid
    // strikes it at once, as a body would.
    btSphereShape sphere(b.reach);
    probe_->setCollisionShape(&sphere);
    probe_->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(b.position + b.offset)));
    StartTouch touch(bullet, layer, &rb, probe_.get());
    bullet.world().contactTest(probe_.get(), touch);
    probe_->setCollisionShape(probeShape_.get());
    if (touch.collider) {
      Strike(b, *touch.solid, *touch.collider, FromBt(touch.point), FromBt(touch.normal), before);
      moved = false;
    }
  }
  if (moved && b.collider) {
    const Vector3 unit = step / travel;
    const Vector3 from = b.position + b.offset;
    const float length = travel + b.reach;
    ShotRay ray(bullet, layer, &rb, crossed_);
    // As the queries: Bullet's GJK cast for the shapes without an exact test.
    ray.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    ExactRayTest(bullet.world(), ToBt(from), ToBt(from + unit * length), ray);
    const float reached = ray.collider ? float(ray.m_closestHitFraction) : 1.0f;
    std::erase_if(crossed_, [&](const auto& t) { return t.second > reached; });
    if (ray.collider) {
      const Vector3 point = from + unit * (length * reached);
      // It stops where its front meets the surface (at once when it starts
      // closer than that).
      b.position = b.position + unit * std::max(0.0f, length * reached - b.reach);
      Strike(b, *ray.solid, *ray.collider, point, FromBt(ray.normal), before);
      moved = false;
    }
  }
  if (moved) b.position += step;
  if (moved || b.resting) {
    b.transform->SetPosition(b.position);
    b.version = b.transform->version();
  }
  if (b.collider && (b.fresh || ContactTracker::Touching(*b.collider))) TouchTriggersAround(b, bullet);
  b.fresh = false;
  for (const auto& [trigger, fraction] : crossed_) {
    (void)fraction;
    const PhysicsObject* o = store_.Find(trigger->physicsLink().body);
    touches_.push_back({b.collider, trigger, before, o ? VelocityOf(*o) : Vector3(0)});
  }
}

void SweptBodies::Strike(Body& b, const PhysicsObject& o, Collider& other, Vector3 point, Vector3 normal,
                         Vector3 before) {
  const Vector3 momentum = b.velocity * b.rigidbody->mass;
  b.velocity = Vector3(0);
  b.resting = true;
  if (o.kind == ObjectKind::Body && o.motion == Motion::Dynamic) {
    btRigidBody* struck = o.body();
    struck->applyImpulse(ToBt(momentum), ToBt(point) - struck->getCenterOfMassPosition());
    struck->activate(true);
  }
  Hit& hit = hits_.emplace_back();
  hit.self = b.collider;
  hit.other = &other;
  hit.point = point;
  hit.normal = math::Normalized(normal);
  hit.selfVelocity = before;
  hit.otherVelocity = VelocityOf(o);
}

void SweptBodies::TouchTriggersAround(Body& b, BulletWorld& bullet) {
  // The ray sees only the surfaces it crosses: a shot made inside a trigger, or
  // flying on inside one, is found there by its centre.
  probe_->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(b.position + b.offset)));
  InsideTriggers inside(bullet, b.rigidbody->gameObject().layer(), b.rigidbody, probe_.get(), crossed_);
  bullet.world().contactTest(probe_.get(), inside);
}

// ---------------------------------------------------------------- dispatch

void SweptBodies::Deliver(Collider& side, Collider& other, const Hit& hit, bool self) {
  Collision& c = collision_;
  c.collider = &other;
  c.rigidbody = Carrier(store_, other);
  c.gameObject = c.rigidbody ? &c.rigidbody->gameObject() : &other.gameObject();
  const Vector3 mine = self ? hit.selfVelocity : hit.otherVelocity;
  const Vector3 theirs = self ? hit.otherVelocity : hit.selfVelocity;
  c.relativeVelocity = theirs - mine;
  c.contacts.clear();
  ContactPoint& p = c.contacts.emplace_back();
  p.point = hit.point;
  p.normal = self ? hit.normal : -hit.normal;
  p.separation = 0;
  p.thisCollider = &side;
  p.otherCollider = &other;
  auto live = [&] {
    Collider* a = hit.self.get();
    Collider* b = hit.other.get();
    return a && b && !Going(*a) && !Going(*b);
  };
  DeliverTo(side, Carrier(store_, side), live, [&](Component& comp) { comp.OnCollisionEnter(c); });
}

void SweptBodies::Dispatch() {
  // Receivers may remove, disable or make shots, so the hits are taken out
  // first.
  delivering_.swap(hits_);
  hits_.clear();
  // The earlier-made collider hears first, as for the ContactTracker's pairs.
  std::sort(delivering_.begin(), delivering_.end(), [](const Hit& x, const Hit& y) {
    const Collider* xs = x.self.get();
    const Collider* ys = y.self.get();
    const uint32_t xk = xs ? xs->physicsLink().serial : 0, yk = ys ? ys->physicsLink().serial : 0;
    return xk < yk;
  });
  for (const Hit& h : delivering_) {
    Collider* self = h.self.get();
    Collider* other = h.other.get();
    if (!self || !other) continue;
    const bool selfFirst = self->physicsLink().serial < other->physicsLink().serial;
    Collider& first = selfFirst ? *self : *other;
    Collider& second = selfFirst ? *other : *self;
    Deliver(first, second, h, selfFirst);
    if ((self = h.self.get()) && (other = h.other.get())) Deliver(second, first, h, !selfFirst);
  }
  delivering_.clear();
}

}  // namespace engine::detail
