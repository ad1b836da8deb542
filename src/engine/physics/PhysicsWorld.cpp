#include "physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "core/World.h"
#include "physics/CharacterController.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "physics/detail/BulletMath.h"
#include "physics/detail/BodyShape.h"
#include "physics/detail/BulletWorld.h"
#include "physics/detail/ContactTracker.h"
#include "physics/detail/PhysicsObject.h"
#include "physics/detail/ShapeFactory.h"
#include "physics/detail/SweptBodies.h"

namespace engine {

using detail::FromBt;
using detail::Motion;
using detail::ObjectKind;
using detail::PhysicsObject;
using detail::PoseOf;
using detail::ToBt;

namespace {

constexpr float kFriction = 0.6f;  // the dynamic friction game engines default to
constexpr float kMinMass = 1e-6f;

bool IsController(const Collider& c) { return dynamic_cast<const CharacterController*>(&c) != nullptr; }

/// Bullet keeps (1 - d)^dt of the velocity per step; a drag k keeps 1 / (1 + k dt).
float Damping(float drag, double dt) {
  if (!(drag > 0) || dt <= 0) return 0;
  return std::clamp(float(1.0 - std::pow(1.0 + double(drag) * dt, -1.0 / dt)), 0.0f, 1.0f);
}

/// Where a standalone collider's Bullet object goes; a controller's capsule stays upright.
btTransform PartPose(const PhysicsObject& o) {
  btTransform pose = PoseOf(o.collider->transform()) * o.offset;
  if (o.kind == ObjectKind::Character) pose.setRotation(btQuaternion::getIdentity());
  return pose;
}

void SetMotion(PhysicsObject& o, Motion m) {
  o.motion = m;
  int flags = o.object->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (m == Motion::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
  if (m == Motion::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  o.object->setCollisionFlags(flags);
}

/// The solid colliders a live rigidbody carries, in hierarchy order.
std::vector<Collider*> GatherParts(const Rigidbody& rb) {
  std::vector<Collider*> parts;
  for (Collider* k : rb.gameObject().GetComponentsInChildren<Collider>()) {
    if (!PhysicsWorld::Live(*k) || k->isTrigger || IsController(*k) || PhysicsWorld::AttachedBody(*k) != &rb) continue;
    if (k->shape().kind == ColliderShape::Kind::Mesh && !rb.isKinematic) continue;
    parts.push_back(k);
  }
  return parts;
}

bool Outside(Vector3 p, Vector3 lo, Vector3 hi) {
  return p.x < lo.x || p.y < lo.y || p.z < lo.z || p.x > hi.x || p.y > hi.y || p.z > hi.z;
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {
  ignoreMatrix_[Layers::Bullet] |= Layers::Mask(Layers::Bullet);
  bullet_ = std::make_unique<detail::BulletWorld>(ignoreMatrix_);
  contacts_ = std::make_unique<detail::ContactTracker>(store_);
  swept_ = std::make_unique<detail::SweptBodies>(store_);
}

PhysicsWorld::~PhysicsWorld() {
  // The World removes every component first; anything left only leaves Bullet (its owners may be gone).
  for (PhysicsObject* o : store_) bullet_->Remove(*o);
}

PhysicsWorld& PhysicsWorld::Of(World& world) { return world.System<PhysicsWorld>(); }

size_t PhysicsWorld::sweptCount() const { return swept_->count(); }

// ---------------------------------------------------------------- settings

Vector3 PhysicsWorld::gravity() const { return FromBt(bullet_->world().getGravity()); }

void PhysicsWorld::SetGravity(Vector3 g) {
  bullet_->world().setGravity(ToBt(g));
  // Bullet only updates awake bodies; sleeping ones must learn it too.
  for (PhysicsObject* o : store_)
    if (o->kind == ObjectKind::Body && o->motion == Motion::Dynamic && o->rigidbody->useGravity) {
      o->body()->setGravity(ToBt(g));
      o->body()->activate(true);
    }
}

void PhysicsWorld::SetSceneBounds(Vector3 min, Vector3 max) {
  boundsMin_ = glm::min(min, max);
  boundsMax_ = glm::max(min, max);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) {
    Log::Errorf("IgnoreLayerCollision: layers are 0 to 31, got {} and {}", a, b);
    return;
  }
  if (GetIgnoreLayerCollision(a, b) == ignore) return;
  if (ignore) {
    ignoreMatrix_[a] |= Layers::Mask(b);
    ignoreMatrix_[b] |= Layers::Mask(a);
  } else {
    ignoreMatrix_[a] &= ~Layers::Mask(b);
    ignoreMatrix_[b] &= ~Layers::Mask(a);
  }
  // Bullet keeps the pairs it found; re-adding makes it ask the filter again.
  for (PhysicsObject* o : store_)
    if (o->layer == a || o->layer == b) Readd(*o);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) return false;
  return (ignoreMatrix_[a] & Layers::Mask(b)) != 0;
}

bool PhysicsWorld::LayersCollide(int a, int b) const { return !GetIgnoreLayerCollision(a, b); }

// ---------------------------------------------------------------- liveness

bool PhysicsWorld::Live(const Collider& c) {
  return !c.removed() && !c.destroyRequested() && c.enabled() && !c.physicsLink().offline &&
         c.gameObject().activeInHierarchy();
}

bool PhysicsWorld::Live(const Rigidbody& rb) {
  return !rb.removed() && !rb.destroyRequested() && rb.enabled() && !rb.physicsLink().offline &&
         rb.gameObject().activeInHierarchy();
}

Rigidbody* PhysicsWorld::AttachedBody(const Collider& c) {
  if (IsController(c)) return nullptr;
  for (const Transform* t = &c.transform(); t; t = t->parent())
    for (auto& comp : t->gameObject().components())
      if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && Live(*rb)) return rb;
  return nullptr;
}

PhysicsObject* PhysicsWorld::ObjectOf(const Collider& c) const { return store_.Find(c.physicsLink().body); }
PhysicsObject* PhysicsWorld::ObjectOf(const Rigidbody& rb) const { return store_.Find(rb.physicsLink().body); }

// ---------------------------------------------------------------- placement

template <class Change>
void PhysicsWorld::Settle(Change&& change) {
  // The tail of work_ past base is this call's: a receiver told of a trigger exit on the way may
  // switch other colliders off, and that call settles its own part above this one first.
  const size_t base = work_.size();
  change();
  std::reverse(work_.begin() + std::ptrdiff_t(base), work_.end());
  while (work_.size() > base) {
    const Task task = work_.back();
    work_.pop_back();
    const size_t found = work_.size();
    Run(task);
    // What this task found comes next, in the order it was found.
    std::reverse(work_.begin() + std::ptrdiff_t(found), work_.end());
  }
}

void PhysicsWorld::Run(const Task& t) {
  switch (t.kind) {
    case Task::Kind::Rebuild: RebuildBody(*t.body, t.force); break;
    case Task::Kind::Place: PlaceCollider(*t.collider, t.force); break;
    case Task::Kind::PlaceStandalone:
      // A trigger or static collider under a body that came or went may follow another one now.
      if (PhysicsObject* o = ObjectOf(*t.collider); o && o->kind != ObjectKind::Body) PlaceCollider(*t.collider);
      break;
    case Task::Kind::CreatePart: CreatePart(*t.collider, t.body); break;
    case Task::Kind::PlaceFollowers: PlaceFollowers(*t.body); break;
    case Task::Kind::ForgetTouches: contacts_->Drop(*t.collider, true); break;
  }
}

void PhysicsWorld::ColliderEnabled(Collider& c) {
  c.physicsLink().offline = false;
  Settle([&] { PlaceCollider(c); });
}

void PhysicsWorld::ColliderDisabled(Collider& c) {
  c.physicsLink().offline = true;
  SweptColliderGone(c);
  Settle([&] { Unplace(c); });
  contacts_->Drop(c, true);
}

void PhysicsWorld::RigidbodyEnabled(Rigidbody& rb) {
  rb.physicsLink().offline = false;
  Settle([&] {
    RebuildBody(rb);
    Then({Task::Kind::PlaceFollowers, false, &rb});
  });
}

void PhysicsWorld::RigidbodyDisabled(Rigidbody& rb) {
  rb.physicsLink().offline = true;
  Settle([&] { DestroyBody(rb); });
}

PhysicsObject* PhysicsWorld::PlaceController(CharacterController& c) {
  Settle([&] { PlaceCollider(c); });
  return ObjectOf(c);
}

void PhysicsWorld::PlaceCollider(Collider& c, bool force) {
  detail::ColliderLink& link = c.physicsLink();
  if (!Live(c)) {
    Unplace(c);
    Then({Task::Kind::ForgetTouches, false, nullptr, &c});
    return;
  }
  if (!link.serial) link.serial = NextSerial();
  const bool controller = IsController(c);
  Rigidbody* rb = controller ? nullptr : AttachedBody(c);
  const ColliderShape shape = c.shape();
  const Vector3 scale = c.transform().lossyScale();
  PhysicsObject* o = ObjectOf(c);
  if (rb && !c.isTrigger) {
    if (shape.kind == ColliderShape::Kind::Mesh && !rb->isKinematic) {
      // Bullet has no moving triangle meshes; scene data with one is refused at load.
      Unplace(c);
      Log::Warningf("MeshCollider on '{}' is left out: its Rigidbody is not kinematic", c.gameObject().path());
      return;
    }
    PhysicsObject* body = ObjectOf(*rb);
    if (!force && body && o == body && link.built == shape && link.builtScale == scale) return;
    if (o && o != body) Unplace(c);
    Then({Task::Kind::Rebuild, force, rb});
    return;
  }
  if (!force && o && o->kind != ObjectKind::Body && o->rigidbody == rb && link.built == shape &&
      link.builtTrigger == c.isTrigger && link.builtScale == scale)
    return;
  Unplace(c);
  Then({Task::Kind::CreatePart, false, rb, &c});
}

void PhysicsWorld::Unplace(Collider& c) {
  PhysicsObject* o = ObjectOf(c);
  if (!o) return;
  if (o->kind != ObjectKind::Body) {
    DestroyObject(*o);
    return;
  }
  c.physicsLink().body = {};
  std::erase(o->parts, &c);
  Then({Task::Kind::Rebuild, true, o->rigidbody});
}

// ---------------------------------------------------------------- rigidbodies

void PhysicsWorld::RebuildBody(Rigidbody& rb, bool force) {
  if (!Live(rb)) {
    DestroyBody(rb);
    return;
  }
  if (rb.swept && !rb.isKinematic && !ObjectOf(rb)) return swept_->Place(rb);
  std::vector<Collider*> parts = GatherParts(rb);
  PhysicsObject* o = ObjectOf(rb);
  if (!force && o && SameParts(*o, parts)) {
    ApplySettings(*o, false);
    return;
  }
  TakeOver(o, parts);
  std::vector<detail::BuiltShape> built = BuildParts(o, parts);
  detail::BodyShape shape = detail::ComposeBodyShape(PoseOf(rb.transform()), parts, built);
  Vector3 velocity, spin;
  PhysicsObject& body = BodyRecord(rb, o, velocity, spin);
  InstallBody(rb, body, shape, parts, velocity, spin);
}

bool PhysicsWorld::SameParts(const PhysicsObject& body, const std::vector<Collider*>& parts) const {
  if (body.parts != parts) return false;
  for (const Collider* k : parts) {
    const detail::ColliderLink& link = k->physicsLink();
    if (ObjectOf(*k) != &body || !(link.built == k->shape()) || !(link.builtScale == k->transform().lossyScale()))
      return false;
  }
  return true;
}

void PhysicsWorld::TakeOver(PhysicsObject* body, const std::vector<Collider*>& parts) {
  for (Collider* k : parts) {
    PhysicsObject* old = ObjectOf(*k);
    if (!old || old == body) continue;
    if (old->kind == ObjectKind::Body) {
      k->physicsLink().body = {};
      std::erase(old->parts, k);
      Then({Task::Kind::Rebuild, true, old->rigidbody});
    } else {
      DestroyObject(*old);
    }
  }
  if (!body) return;
  for (Collider* k : body->parts)
    if (std::find(parts.begin(), parts.end(), k) == parts.end()) {
      k->physicsLink().body = {};
      Then({Task::Kind::Place, false, nullptr, k});
    }
}

std::vector<detail::BuiltShape> PhysicsWorld::BuildParts(PhysicsObject* body, std::vector<Collider*>& parts) {
  std::vector<detail::BuiltShape> built;
  std::vector<Collider*> kept;
  for (Collider* k : parts) {
    detail::BuiltShape s = detail::BuildShape(*k, k->transform().lossyScale());
    if (!s.shape) {
      // An empty mesh: watched until it has triangles.
      detail::ColliderLink& link = k->physicsLink();
      if (body && ObjectOf(*k) == body) link.body = {};
      link.built = k->shape();
      if (std::find(shapeless_.begin(), shapeless_.end(), k) == shapeless_.end()) shapeless_.push_back(k);
      continue;
    }
    built.push_back(std::move(s));
    kept.push_back(k);
  }
  parts = std::move(kept);
  return built;
}

PhysicsObject& PhysicsWorld::BodyRecord(Rigidbody& rb, PhysicsObject* body, Vector3& velocity, Vector3& spin) {
  if (body) {
    velocity = FromBt(body->body()->getLinearVelocity());
    spin = FromBt(body->body()->getAngularVelocity());
    bullet_->Remove(*body);
    return *body;
  }
  velocity = rb.physicsLink().velocity;
  spin = rb.physicsLink().angularVelocity;
  PhysicsObject& fresh = store_.Create();
  fresh.kind = ObjectKind::Body;
  fresh.rigidbody = &rb;
  rb.physicsLink().body = fresh.handle;
  return fresh;
}

void PhysicsWorld::InstallBody(Rigidbody& rb, PhysicsObject& o, detail::BodyShape& shape,
                               const std::vector<Collider*>& parts, Vector3 velocity, Vector3 spin) {
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape.shape.get(), btVector3(1, 1, 1));
  info.m_friction = kFriction;
  auto body = std::make_unique<btRigidBody>(info);
  body->setUserPointer(&o);
  o.object = std::move(body);  // the old body first: it points at the old shapes
  o.shape = std::move(shape.shape);
  o.children = std::move(shape.children);
  o.meshes = std::move(shape.meshes);
  o.parts = parts;
  o.compound = shape.compound;
  o.offset = shape.offset;
  o.offsetInverse = shape.offset.inverse();
  o.innerRadius = shape.innerRadius;
  o.layer = rb.gameObject().layer();
  o.leaving = false;
  for (Collider* k : parts) {
    detail::ColliderLink& link = k->physicsLink();
    link.body = o.handle;
    link.built = k->shape();
    link.builtTrigger = false;
    link.builtScale = k->transform().lossyScale();
    link.builtParent = k->transform().parent();
  }
  const btTransform pose = PoseOf(rb.transform()) * o.offset;
  o.body()->setWorldTransform(pose);
  o.body()->setInterpolationWorldTransform(pose);
  o.version = rb.transform().version();
  ApplySettings(o, true);
  if (o.motion == Motion::Dynamic) {
    o.body()->setLinearVelocity(ToBt(velocity));
    o.body()->setAngularVelocity(ToBt(spin));
  }
  bullet_->Add(o);
}

void PhysicsWorld::DestroyBody(Rigidbody& rb) {
  swept_->Remove(rb);
  PhysicsObject* o = ObjectOf(rb);
  if (!o) return;
  std::vector<Collider*> parts = std::move(o->parts);
  o->parts.clear();
  for (Collider* k : parts) k->physicsLink().body = {};
  // It comes back at rest, where its transform is.
  rb.physicsLink().velocity = Vector3(0);
  rb.physicsLink().angularVelocity = Vector3(0);
  DestroyObject(*o);
  for (Collider* k : parts) Then({Task::Kind::Place, false, nullptr, k});
  Then({Task::Kind::PlaceFollowers, false, &rb});
}

void PhysicsWorld::PlaceFollowers(Rigidbody& rb) {
  // Triggers below follow the nearest body: that may have changed.
  for (Collider* k : rb.gameObject().GetComponentsInChildren<Collider>())
    Then({Task::Kind::PlaceStandalone, false, nullptr, k});
}

// ---------------------------------------------------------------- standalone colliders

void PhysicsWorld::CreatePart(Collider& c, Rigidbody* follows) {
  detail::ColliderLink& link = c.physicsLink();
  detail::BuiltShape s = detail::BuildShape(c, c.transform().lossyScale());
  link.built = c.shape();
  link.builtTrigger = c.isTrigger;
  link.builtScale = c.transform().lossyScale();
  link.builtParent = c.transform().parent();
  if (!s.shape) {
    // Watched until it has something to give.
    if (std::find(shapeless_.begin(), shapeless_.end(), &c) == shapeless_.end()) shapeless_.push_back(&c);
    return;
  }
  auto object = std::make_unique<btCollisionObject>();
  PhysicsObject& o = store_.Create();
  o.kind = IsController(c) ? ObjectKind::Character : ObjectKind::Part;
  o.collider = &c;
  o.rigidbody = follows;
  o.trigger = c.isTrigger && o.kind == ObjectKind::Part;
  o.offset = btTransform(btQuaternion::getIdentity(), s.center);
  o.offsetInverse = o.offset.inverse();
  o.innerRadius = s.innerRadius;
  o.shape = std::move(s.shape);
  if (s.mesh) o.meshes.push_back(std::move(s.mesh));
  o.object = std::move(object);
  o.object->setCollisionShape(o.shape.get());
  o.object->setUserPointer(&o);
  o.object->setFriction(kFriction);
  int flags = 0;
  if (o.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (o.kind == ObjectKind::Character) flags |= btCollisionObject::CF_CHARACTER_OBJECT;
  o.object->setCollisionFlags(flags);
  SetMotion(o, o.kind == ObjectKind::Character || follows || link.moved ? Motion::Kinematic : Motion::Static);
  o.layer = c.gameObject().layer();
  const btTransform pose = PartPose(o);
  o.object->setWorldTransform(pose);
  o.object->setInterpolationWorldTransform(pose);
  o.version = c.transform().version();
  link.body = o.handle;
  bullet_->Add(o);
}

void PhysicsWorld::DestroyObject(PhysicsObject& o) {
  // Bodies resting on a solid that goes must fall.
  if (!o.trigger && o.object && o.object->getBroadphaseHandle()) bullet_->WakeAround(*o.object);
  bullet_->Remove(o);
  // Its owners let go of it; any other copy of its handle finds nothing from here on.
  detail::BodyHandle& owner = o.kind == ObjectKind::Body ? o.rigidbody->physicsLink().body : o.collider->physicsLink().body;
  if (owner == o.handle) owner = {};
  store_.Release(o);
}

void PhysicsWorld::ApplySettings(Rigidbody& rb) {
  if (PhysicsObject* o = ObjectOf(rb)) ApplySettings(*o, false);
}

void PhysicsWorld::ApplySettings(PhysicsObject& record, bool force) {
  PhysicsObject* o = &record;
  Rigidbody& rb = *record.rigidbody;
  detail::RigidbodyLink& built = rb.physicsLink();
  if (!force && rb.mass == built.builtMass && rb.drag == built.builtDrag && rb.angularDrag == built.builtAngularDrag &&
      rb.useGravity == built.builtGravity && rb.isKinematic == built.builtKinematic &&
      rb.freezeRotation == built.builtFreeze && rb.collisionDetectionMode == built.builtMode)
    return;
  btRigidBody* body = o->body();
  const bool kinematic = rb.isKinematic;
  const bool switched = kinematic != built.builtKinematic;
  const bool inWorld = body->getBroadphaseHandle() != nullptr;
  if ((force || switched) && inWorld) bullet_->Remove(*o);
  const int flags = body->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (kinematic) {
    body->setMassProps(0, btVector3(0, 0, 0));  // marks it static: the flags below say kinematic
    body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    o->motion = Motion::Kinematic;
  } else {
    const float mass = std::max(rb.mass, kMinMass);
    btVector3 inertia(1, 1, 1);
    if (o->parts.empty())
      inertia *= 0.1f * mass;  // a bodiless point mass still needs to turn
    else
      o->shape->calculateLocalInertia(mass, inertia);
    body->setCollisionFlags(flags);
    body->setMassProps(mass, inertia);
    o->motion = Motion::Dynamic;
  }
  if (switched && !force) {
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
  }
  body->updateInertiaTensor();
  body->setAngularFactor(rb.freezeRotation ? 0.0f : 1.0f);
  if (rb.useGravity && !kinematic) {
    body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(bullet_->world().getGravity());
  } else {
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(btVector3(0, 0, 0));
  }
  const double dt = world_.clock().fixedDeltaTime;
  body->setDamping(Damping(rb.drag, dt), Damping(rb.angularDrag, dt));
  if (rb.collisionDetectionMode != CollisionDetectionMode::Discrete && !kinematic && o->innerRadius > 0) {
    // Sweep once a step moves it farther than the sphere inside it: slower motion cannot tunnel. The
    // swept sphere is half that, so the body stops slightly inside what it hit: a touch at exactly
    // no distance is no contact for Bullet, and the body would hang there unreported.
    body->setCcdMotionThreshold(o->innerRadius);
    body->setCcdSweptSphereRadius(o->innerRadius * 0.5f);
  } else {
    body->setCcdMotionThreshold(0);
    body->setCcdSweptSphereRadius(0);
  }
  built.builtMass = rb.mass;
  built.builtDrag = rb.drag;
  built.builtAngularDrag = rb.angularDrag;
  built.builtGravity = rb.useGravity;
  built.builtKinematic = kinematic;
  built.builtFreeze = rb.freezeRotation;
  built.builtMode = rb.collisionDetectionMode;
  if ((force || switched) && inWorld)
    bullet_->Add(*o);
  else if (!kinematic)
    body->activate(true);
}

void PhysicsWorld::Readd(PhysicsObject& o) {
  if (!o.object->getBroadphaseHandle()) return;
  bullet_->Remove(o);
  bullet_->Add(o);
}

// ---------------------------------------------------------------- frame

void PhysicsWorld::SyncTransforms() {
  SweptSwitches();
  std::vector<Rigidbody*> bodies;
  std::vector<Collider*> colliders;
  auto reshape = [&] {
    for (Rigidbody* rb : bodies)
      if (ObjectOf(*rb)) Settle([&] { RebuildBody(*rb, true); });
    for (Collider* c : colliders) Settle([&] { PlaceCollider(*c, true); });
    bodies.clear();
    colliders.clear();
  };
  // Field writes (settings, shapes, trigger switches) and re-parenting.
  for (PhysicsObject* up : store_) {
    PhysicsObject& o = *up;
    if (o.kind == ObjectKind::Body) {
      ApplySettings(o, false);
      for (Collider* k : o.parts)
        if (const detail::ColliderLink& link = k->physicsLink();
            k->isTrigger || !(link.built == k->shape()) || k->transform().parent() != link.builtParent) {
          bodies.push_back(o.rigidbody);
          break;
        }
    } else {
      Collider& c = *o.collider;
      const detail::ColliderLink& link = c.physicsLink();
      if (c.isTrigger != link.builtTrigger || !(link.built == c.shape()) || c.transform().parent() != link.builtParent)
        colliders.push_back(&c);
    }
  }
  std::erase_if(shapeless_, [&](const ObjectRef<Collider>& ref) {
    Collider* c = ref.get();
    if (!c || ObjectOf(*c) || !Live(*c)) return true;
    if (c->physicsLink().built == c->shape()) return false;
    colliders.push_back(c);
    return true;
  });
  reshape();
  // Layers and transform writes.
  for (size_t i = 0; i < store_.size(); ++i) {
    PhysicsObject& o = store_[i];
    const GameObject& go = o.kind == ObjectKind::Body ? o.rigidbody->gameObject() : o.collider->gameObject();
    if (go.layer() != o.layer) {
      o.layer = go.layer();
      Readd(o);
    }
    const Transform& t = go.transform();
    const uint64_t v = t.version();
    if (v == o.version) continue;
    o.version = v;
    if (o.kind == ObjectKind::Body) {
      bool rescaled = false;
      for (Collider* k : o.parts) rescaled = rescaled || !(k->physicsLink().builtScale == k->transform().lossyScale());
      if (rescaled) {
        bodies.push_back(o.rigidbody);
        continue;
      }
      btRigidBody* body = o.body();
      const btTransform pose = PoseOf(t) * o.offset;
      body->setWorldTransform(pose);
      if (o.motion == Motion::Dynamic) {
        // A teleport: it keeps its velocity. Kinematic bodies keep the old pose to derive theirs.
        body->setInterpolationWorldTransform(pose);
        body->activate(true);
      }
      bullet_->world().updateSingleAabb(body);
    } else {
      Collider& c = *o.collider;
      if (!(c.physicsLink().builtScale == t.lossyScale())) {
        colliders.push_back(&c);
        continue;
      }
      if (o.motion == Motion::Static) {
        // Moved by code (an agent, a door): from now on it meets static triggers.
        c.physicsLink().moved = true;
        SetMotion(o, Motion::Kinematic);
        Readd(o);
      }
      const btTransform pose = PartPose(o);
      o.object->setWorldTransform(pose);
      o.object->setInterpolationWorldTransform(pose);
      bullet_->world().updateSingleAabb(o.object.get());
    }
  }
  reshape();
}

void PhysicsWorld::WriteBack() {
  for (size_t i = 0; i < store_.size(); ++i) {
    PhysicsObject& o = store_[i];
    if (o.kind != ObjectKind::Body || o.motion != Motion::Dynamic) continue;
    btRigidBody* body = o.body();
    if (!body->isActive()) continue;
    const btTransform pose = body->getWorldTransform() * o.offsetInverse;
    Transform& t = o.rigidbody->transform();
    const Vector3 p = FromBt(pose.getOrigin());
    t.SetPositionAndRotation(p, FromBt(pose.getRotation()));
    o.version = t.version();
    if (!o.leaving && Outside(p, boundsMin_, boundsMax_)) {
      // Nothing else would ever stop a shot that hits nothing.
      o.leaving = true;
      world_.Destroy(&o.rigidbody->gameObject());
    }
  }
}

void PhysicsWorld::OnFixedStep(double dt) {
  SyncTransforms();
  for (PhysicsObject* o : store_) {
    if (o->kind == ObjectKind::Body)
      o->velocityBefore = o->body()->getLinearVelocity();
    else if (o->kind == ObjectKind::Character)
      o->velocityBefore = ToBt(static_cast<CharacterController*>(o->collider)->velocity());
  }
  bullet_->Step(float(dt));
  ++steps_;
  WriteBack();
  swept_->Step(*bullet_, gravity(), dt, boundsMin_, boundsMax_);
  std::vector<const detail::PhysicsObject*> swept;
  for (PhysicsObject* o : store_)
    if (o->kind == ObjectKind::Body && o->motion == Motion::Dynamic && o->body()->getCcdMotionThreshold() > 0 &&
        o->body()->isActive())
      swept.push_back(o);
  contacts_->Collect(*bullet_, steps_, swept, swept_->touches());
  contacts_->Dispatch();
  swept_->Dispatch();
}

void PhysicsWorld::SweptSwitches() {
  std::vector<Rigidbody*> switched;
  for (PhysicsObject* o : store_)
    if (o->kind == ObjectKind::Body && o->rigidbody->swept && !o->rigidbody->isKinematic) switched.push_back(o->rigidbody);
  swept_->Unswept(switched);
  for (Rigidbody* rb : switched) {
    const Vector3 v = rb->velocity();
    Settle([&] { DestroyBody(*rb); });  // its colliders are placed again, which makes it anew on its new side
    Settle([&] { RebuildBody(*rb, true); });
    rb->SetVelocity(v);
  }
}

void PhysicsWorld::SweptColliderGone(Collider& c) {
  if (Rigidbody* rb = AttachedBody(c); rb && rb->physicsLink().sweptSlot >= 0) swept_->Place(*rb);
}

void PhysicsWorld::OnComponentRemoved(Component& component) {
  if (auto* c = dynamic_cast<Collider*>(&component)) {
    c->physicsLink().offline = true;
    SweptColliderGone(*c);
    Settle([&] { Unplace(*c); });
    contacts_->Drop(*c, false);
    return;
  }
  if (auto* rb = dynamic_cast<Rigidbody*>(&component)) {
    rb->physicsLink().offline = true;
    Settle([&] { DestroyBody(*rb); });
    std::vector<Collider*> followers;
    for (PhysicsObject* o : store_)
      if (o->kind != ObjectKind::Body && o->rigidbody == rb) followers.push_back(o->collider);
    for (Collider* c : followers) Settle([&] { PlaceCollider(*c, true); });
  }
}

}  // namespace engine
