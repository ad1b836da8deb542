/*
 * Mirrors the scene's Rigidbodies and colliders as Bullet objects and runs the fixed step. Solid
 * colliders under a live Rigidbody become parts of its one body; triggers, controllers and
 * colliders without a body get objects of their own. OnFixedStep pulls scene writes in, steps
 * Bullet, copies dynamic poses back, then moves the swept bodies and dispatches contacts. Changes
 * are found by comparing fields with the built values and transform versions kept from the last
 * build, so code that updates an object must refresh those too. objects_ owns the objects, while
 * components hold plain pointers that are cleared before an object goes.
 */
#include "physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "core/World.h"
#include "physics/CharacterController.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "physics/detail/BulletMath.h"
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
// Bullet treats mass 0 as static, so a dynamic body is kept at or above this.
constexpr float kMinMass = 1e-6f;

bool IsController(const Collider& c) { return dynamic_cast<const CharacterController*>(&c) != nullptr; }

/// Bullet keeps (1 - d)^dt of the velocity per step; a drag k keeps 1 / (1 + k dt).
float Damping(float drag, double dt) {
  // No drag, NaN or a stopped clock gives no damping; it also keeps the division by dt below
  // valid.
  if (!(drag > 0) || dt <= 0) return 0;
  // Solves (1 - d)^dt = 1 / (1 + k dt) for d. With k = 1 and dt = 0.02, d = 1 - 1.02^-50, about
  // 0.63, and one step then keeps 0.63's remainder 0.37^0.02, about 1 / 1.02.
  return std::clamp(float(1.0 - std::pow(1.0 + double(drag) * dt, -1.0 / dt)), 0.0f, 1.0f);
}

/// Where a standalone collider's Bullet object goes; a controller's capsule stays upright.
btTransform PartPose(const PhysicsObject& o) {
  // The offset is applied before the rotation is dropped, so a controller's centre still turns
  // with its transform while the capsule itself does not.
  btTransform pose = PoseOf(o.collider->transform()) * o.offset;
  if (o.kind == ObjectKind::Character) pose.setRotation(btQuaternion::getIdentity());
  return pose;
}

// Both flags are cleared first because they exclude each other; Dynamic is the state with neither
// set.
void SetMotion(PhysicsObject& o, Motion m) {
  o.motion = m;
  int flags = o.object->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (m == Motion::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
  if (m == Motion::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  o.object->setCollisionFlags(flags);
}

// A point exactly on the bounds is still inside.
bool Outside(Vector3 p, Vector3 lo, Vector3 hi) {
  return p.x < lo.x || p.y < lo.y || p.z < lo.z || p.x > hi.x || p.y > hi.y || p.z > hi.z;
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {
  ignoreMatrix_[Layers::Bullet] |= Layers::Mask(Layers::Bullet);
  bullet_ = std::make_unique<detail::BulletWorld>(ignoreMatrix_);
  contacts_ = std::make_unique<detail::ContactTracker>();
  swept_ = std::make_unique<detail::SweptBodies>();
}

PhysicsWorld::~PhysicsWorld() {
  // The World removes every component first; anything left only leaves Bullet (its owners may be gone).
  for (auto& o : objects_) bullet_->Remove(*o);
  objects_.clear();
}

PhysicsWorld& PhysicsWorld::Of(World& world) { return world.System<PhysicsWorld>(); }

size_t PhysicsWorld::sweptCount() const { return swept_->count(); }

// ---------------------------------------------------------------- settings

Vector3 PhysicsWorld::gravity() const { return FromBt(bullet_->world().getGravity()); }

// Bodies with useGravity off are skipped and keep the zero gravity ApplySettings gave them.
void PhysicsWorld::SetGravity(Vector3 g) {
  bullet_->world().setGravity(ToBt(g));
  // Bullet only updates awake bodies; sleeping ones must learn it too.
  for (auto& o : objects_)
    if (o->kind == ObjectKind::Body && o->motion == Motion::Dynamic && o->rigidbody->useGravity) {
      o->body()->setGravity(ToBt(g));
      o->body()->activate(true);
    }
}

// The corners may come in any order: each axis is sorted by itself, so Outside can rely on min <=
// max.
void PhysicsWorld::SetSceneBounds(Vector3 min, Vector3 max) {
  boundsMin_ = glm::min(min, max);
  boundsMax_ = glm::max(min, max);
}

// The matrix is kept symmetric, so either row answers for the pair. Ignoring layers 3 and 8 sets
// bit 8 in row 3 and bit 3 in row 8.
void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) {
    Log::Errorf("IgnoreLayerCollision: layers are 0 to 31, got {} and {}", a, b);
    return;
  }
  // Nothing changes, so the costly re-adding below is skipped.
  if (GetIgnoreLayerCollision(a, b) == ignore) return;
  if (ignore) {
    ignoreMatrix_[a] |= Layers::Mask(b);
    ignoreMatrix_[b] |= Layers::Mask(a);
  } else {
    ignoreMatrix_[a] &= ~Layers::Mask(b);
    ignoreMatrix_[b] &= ~Layers::Mask(a);
  }
  // Bullet keeps the pairs it found; re-adding makes it ask the filter again.
  for (auto& o : objects_)
    if (o->layer == a || o->layer == b) Readd(*o);
}

// A layer out of range counts as not ignored, so LayersCollide answers true for it.
bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) return false;
  return (ignoreMatrix_[a] & Layers::Mask(b)) != 0;
}

bool PhysicsWorld::LayersCollide(int a, int b) const { return !GetIgnoreLayerCollision(a, b); }

// ---------------------------------------------------------------- liveness

bool PhysicsWorld::Live(const Collider& c) {
  return !c.removed() && !c.destroyRequested() && c.enabled() && !c.offline_ && c.gameObject().activeInHierarchy();
}

bool PhysicsWorld::Live(const Rigidbody& rb) {
  return !rb.removed() && !rb.destroyRequested() && rb.enabled() && !rb.offline_ && rb.gameObject().activeInHierarchy();
}

// Finds the nearest live Rigidbody, from the collider's own object upwards. Bodies that are not
// live are passed over, so when one is disabled its colliders fall to the next one up, or become
// standalone.
Rigidbody* PhysicsWorld::AttachedBody(const Collider& c) {
  if (IsController(c)) return nullptr;
  for (const Transform* t = &c.transform(); t; t = t->parent())
    for (auto& comp : t->gameObject().components())
      if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && Live(*rb)) return rb;
  return nullptr;
}

// ---------------------------------------------------------------- placement

void PhysicsWorld::ColliderEnabled(Collider& c) {
  c.offline_ = false;
  PlaceCollider(c);
}

void PhysicsWorld::ColliderDisabled(Collider& c) {
  // Set before anything is unplaced: the rebuild of its body asks Live, which must already leave
  // this collider out.
  c.offline_ = true;
  SweptColliderGone(c);
  Unplace(c);
  contacts_->Drop(c, true);
}

void PhysicsWorld::RigidbodyEnabled(Rigidbody& rb) {
  rb.offline_ = false;
  // RebuildBody takes over the solid colliders; ReplaceAttached then points the triggers below at
  // the new body.
  RebuildBody(rb);
  ReplaceAttached(rb);
}

void PhysicsWorld::RigidbodyDisabled(Rigidbody& rb) {
  // Set first, so that DestroyBody places the colliders again without finding this body.
  rb.offline_ = true;
  DestroyBody(rb);
}

// Brings one collider's Bullet side in line with its component and may be called at any time: when
// nothing changed it returns early, unless force is set. A solid collider under a body is handled
// by rebuilding that whole body; anything else gets its own object through CreatePart.
void PhysicsWorld::PlaceCollider(Collider& c, bool force) {
  if (!Live(c)) {
    Unplace(c);
    contacts_->Drop(c, true);
    return;
  }
  // Given once and kept over later disabling and enabling.
  if (!c.serial_) c.serial_ = NextSerial();
  const bool controller = IsController(c);
  Rigidbody* rb = controller ? nullptr : AttachedBody(c);
  const ColliderShape shape = c.shape();
  const Vector3 scale = c.transform().lossyScale();
  if (rb && !c.isTrigger) {
    if (shape.kind == ColliderShape::Kind::Mesh && !rb->isKinematic) {
      // Bullet has no moving triangle meshes; scene data with one is refused at load.
      Unplace(c);
      Log::Warningf("MeshCollider on '{}' is left out: its Rigidbody is not kinematic", c.gameObject().path());
      return;
    }
    PhysicsObject* body = rb->body_;
    if (!force && body && c.object_ == body && c.built_ == shape && c.builtScale_ == scale) return;
    // Leaves its old object first, which also rebuilds the body it was part of, if any.
    if (c.object_ && c.object_ != body) Unplace(c);
    RebuildBody(*rb, force);
    return;
  }
  PhysicsObject* o = c.object_;
  if (!force && o && o->kind != ObjectKind::Body && o->rigidbody == rb && c.built_ == shape &&
      c.builtTrigger_ == c.isTrigger && c.builtScale_ == scale)
    return;
  Unplace(c);
  CreatePart(c, rb);
}

// Takes a collider out of the simulation. A standalone object is destroyed, while a body is
// rebuilt without the part.
void PhysicsWorld::Unplace(Collider& c) {
  PhysicsObject* o = c.object_;
  if (!o) return;
  if (o->kind != ObjectKind::Body) {
    DestroyObject(o);
    return;
  }
  c.object_ = nullptr;
  c.part_ = -1;
  // Must come before the rebuild: a collider still listed there would be treated as an orphan and
  // placed again.
  std::erase(o->parts, &c);
  RebuildBody(*o->rigidbody, true);
}

// Gathers the solid colliders that belong to rb, builds one shape from them and puts a new
// btRigidBody into the same PhysicsObject, keeping its velocity. Without force, an unchanged set
// of parts only has its settings applied. Bodies that lose a collider and colliders that lose this
// body are dealt with at the end.
void PhysicsWorld::RebuildBody(Rigidbody& rb, bool force) {
  if (!Live(rb)) {
    DestroyBody(rb);
    return;
  }
  // Swept bodies live in SweptBodies and have no Bullet body. One that still has a Bullet body is
  // rebuilt as usual here until SweptSwitches moves it over.
  if (rb.swept && !rb.isKinematic && !rb.body_) return swept_->Place(rb);
  std::vector<Collider*> parts;
  for (Collider* k : rb.gameObject().GetComponentsInChildren<Collider>()) {
    // The last test leaves out colliders below a nearer Rigidbody, which GetComponentsInChildren
    // also returns.
    if (!Live(*k) || k->isTrigger || IsController(*k) || AttachedBody(*k) != &rb) continue;
    if (k->shape().kind == ColliderShape::Kind::Mesh && !rb.isKinematic) continue;
    parts.push_back(k);
  }
  PhysicsObject* o = rb.body_;
  if (!force && o && o->parts == parts) {
    bool same = true;
    for (Collider* k : parts)
      same = same && k->object_ == o && k->built_ == k->shape() && k->builtScale_ == k->transform().lossyScale();
    if (same) {
      ApplySettings(rb);
      return;
    }
  }

  // Colliders this body takes over from where they were.
  std::vector<Rigidbody*> losers;
  // A collider may sit in only one object, so each is detached from its old one before the new
  // shape is built.
  for (Collider* k : parts) {
    PhysicsObject* old = k->object_;
    if (!old || old == o) continue;
    if (old->kind == ObjectKind::Body) {
      k->object_ = nullptr;
      std::erase(old->parts, k);
      // Only noted here: rebuilding the other body now would run in the middle of this one's
      // changes.
      losers.push_back(old->rigidbody);
    } else {
      DestroyObject(old);
    }
  }
  // Parts the body held until now but no longer does, such as a collider that became a trigger or
  // moved to another parent.
  std::vector<Collider*> orphans;
  if (o)
    for (Collider* k : o->parts)
      if (std::find(parts.begin(), parts.end(), k) == parts.end()) {
        k->object_ = nullptr;
        k->part_ = -1;
        orphans.push_back(k);
      }

  // Shapes, relative to the rigidbody's pose.
  const btTransform rbPose = PoseOf(rb.transform());
  const btTransform rbInverse = rbPose.inverse();
  std::vector<detail::BuiltShape> built;
  std::vector<Collider*> kept;
  for (Collider* k : parts) {
    detail::BuiltShape s = detail::BuildShape(*k, k->transform().lossyScale());
    if (!s.shape) {
      // An empty mesh: watched until it has triangles.
      if (k->object_ == o) {
        k->object_ = nullptr;
        k->part_ = -1;
      }
      // Recorded even without a shape, so SyncTransforms can tell when the data changes and try
      // again.
      k->built_ = k->shape();
      if (std::find(shapeless_.begin(), shapeless_.end(), k) == shapeless_.end()) shapeless_.push_back(k);
      continue;
    }
    built.push_back(std::move(s));
    kept.push_back(k);
  }
  // Drops the shapeless colliders, so that parts[i] and built[i] describe the same collider from
  // here on.
  parts = std::move(kept);
  std::unique_ptr<btCollisionShape> shape;
  std::vector<std::unique_ptr<btCollisionShape>> children;
  std::vector<std::unique_ptr<btTriangleMesh>> meshes;
  btTransform offset = btTransform::getIdentity();
  float inner = 0;
  bool compound = false;
  // Pose of a part's shape in the rigidbody's space. The rigidbody's pose cancels out, so moving
  // the whole object does not change it.
  auto localPose = [&](size_t i) {
    return rbInverse * PoseOf(parts[i]->transform()) * btTransform(btQuaternion::getIdentity(), built[i].center);
  };
  // A body without colliders still falls and moves, but touches nothing.
  if (parts.empty()) {
    shape = std::make_unique<btEmptyShape>();
  } else if (parts.size() == 1 && built[0].convex) {
    // One convex shape stays bare: Bullet's continuous detection only sweeps convex shapes.
    offset = localPose(0);
    // Here the body's origin sits at the shape's centre, and offset records where that is relative
    // to the rigidbody.
    inner = built[0].innerRadius;
    shape = std::move(built[0].shape);
  } else {
    compound = true;
    auto c = std::make_unique<btCompoundShape>(true, int(parts.size()));
    // Ends as the smallest inner radius among the convex parts, so the thinnest one decides when
    // motion counts as fast.
    inner = std::numeric_limits<float>::max();
    for (size_t i = 0; i < parts.size(); ++i) {
      c->addChildShape(localPose(i), built[i].shape.get());
      if (built[i].convex) inner = std::min(inner, built[i].innerRadius);
      children.push_back(std::move(built[i].shape));
      if (built[i].mesh) meshes.push_back(std::move(built[i].mesh));
    }
    // No convex part at all: 0 switches continuous detection off in ApplySettings.
    if (inner == std::numeric_limits<float>::max()) inner = 0;
    shape = std::move(c);
  }
  if (!compound && !built.empty() && built[0].mesh) meshes.push_back(std::move(built[0].mesh));

  Vector3 velocity = rb.velocity_, spin = rb.angularVelocity_;
  // Bullet holds the current velocities of an existing body; the component's own fields only serve
  // a body made now.
  if (o) {
    velocity = FromBt(o->body()->getLinearVelocity());
    spin = FromBt(o->body()->getAngularVelocity());
    // Must leave the world before its body and shapes are replaced below.
    bullet_->Remove(*o);
  } else {
    auto fresh = std::make_unique<PhysicsObject>();
    o = fresh.get();
    o->kind = ObjectKind::Body;
    o->rigidbody = &rb;
    o->index = objects_.size();
    objects_.push_back(std::move(fresh));
    rb.body_ = o;
  }
  // Mass and inertia are placeholders; the forced ApplySettings below sets the real ones.
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape.get(), btVector3(1, 1, 1));
  info.m_friction = kFriction;
  auto body = std::make_unique<btRigidBody>(info);
  body->setUserPointer(o);
  o->object = std::move(body);  // the old body first: it points at the old shapes
  o->shape = std::move(shape);
  o->children = std::move(children);
  o->meshes = std::move(meshes);
  o->parts = parts;
  o->compound = compound;
  o->offset = offset;
  o->offsetInverse = offset.inverse();
  o->innerRadius = inner;
  o->layer = rb.gameObject().layer();
  o->leaving = false;
  for (size_t i = 0; i < parts.size(); ++i) {
    Collider& k = *parts[i];
    k.object_ = o;
    // Matches the child's index in the compound, as both follow the order of parts.
    k.part_ = int(i);
    k.built_ = k.shape();
    k.builtTrigger_ = false;
    k.builtScale_ = k.transform().lossyScale();
    k.builtParent_ = k.transform().parent();
  }
  // If the shape's centre lies 1 m above the rigidbody, Bullet's body sits 1 m higher than the
  // transform, and WriteBack takes that off again with offsetInverse.
  const btTransform pose = rbPose * offset;
  o->body()->setWorldTransform(pose);
  o->body()->setInterpolationWorldTransform(pose);
  // Marks the transform as already read, or the next SyncTransforms would take it for a teleport.
  o->version = rb.transform().version();
  // Runs once the pose is set, because the world inertia it updates depends on the rotation. The
  // body is not in the world yet, so adding it is left to this method.
  ApplySettings(rb, true);
  if (o->motion == Motion::Dynamic) {
    o->body()->setLinearVelocity(ToBt(velocity));
    o->body()->setAngularVelocity(ToBt(spin));
  }
  bullet_->Add(*o);

  // Last, when this body is complete: the rebuilds can reach other bodies and change objects_.
  for (Rigidbody* other : losers) RebuildBody(*other, true);
  for (Collider* k : orphans) PlaceCollider(*k);
}

// Removes the body from both the swept and the Bullet side and gives its colliders a new home.
// They may return to this same Rigidbody if it is still live, which SweptSwitches relies on.
void PhysicsWorld::DestroyBody(Rigidbody& rb) {
  swept_->Remove(rb);
  PhysicsObject* o = rb.body_;
  if (!o) return;
  // A copy, since the list is cleared and the object destroyed before the colliders are placed
  // again.
  std::vector<Collider*> parts = o->parts;
  for (Collider* k : parts) {
    k->object_ = nullptr;
    k->part_ = -1;
  }
  o->parts.clear();
  // It comes back at rest, where its transform is.
  rb.velocity_ = Vector3(0);
  rb.angularVelocity_ = Vector3(0);
  DestroyObject(o);
  for (Collider* k : parts) PlaceCollider(*k);
  ReplaceAttached(rb);
}

void PhysicsWorld::ReplaceAttached(Rigidbody& rb) {
  // Triggers below follow the nearest body: that may have changed.
  for (Collider* k : rb.gameObject().GetComponentsInChildren<Collider>())
    if (k->object_ && k->object_->kind != ObjectKind::Body) PlaceCollider(*k);
}

// Makes the object of a standalone collider: a trigger, a controller or a solid without a body.
// follows is the Rigidbody a trigger moves with, or null. The caller must have unplaced the
// collider first, because object_ is simply overwritten.
void PhysicsWorld::CreatePart(Collider& c, Rigidbody* follows) {
  detail::BuiltShape s = detail::BuildShape(c, c.transform().lossyScale());
  // What was built is recorded before the shape is tested, so an empty mesh is also compared
  // against it later.
  c.built_ = c.shape();
  c.builtTrigger_ = c.isTrigger;
  c.builtScale_ = c.transform().lossyScale();
  c.builtParent_ = c.transform().parent();
  if (!s.shape) {
    // Watched until it has something to give.
    if (std::find(shapeless_.begin(), shapeless_.end(), &c) == shapeless_.end()) shapeless_.push_back(&c);
    return;
  }
  auto fresh = std::make_unique<PhysicsObject>();
  PhysicsObject* o = fresh.get();
  o->kind = IsController(c) ? ObjectKind::Character : ObjectKind::Part;
  o->collider = &c;
  o->rigidbody = follows;
  o->trigger = c.isTrigger && o->kind == ObjectKind::Part;
  o->offset = btTransform(btQuaternion::getIdentity(), s.center);
  o->offsetInverse = o->offset.inverse();
  o->innerRadius = s.innerRadius;
  o->shape = std::move(s.shape);
  if (s.mesh) o->meshes.push_back(std::move(s.mesh));
  o->object = std::make_unique<btCollisionObject>();
  o->object->setCollisionShape(o->shape.get());
  o->object->setUserPointer(o);
  o->object->setFriction(kFriction);
  int flags = 0;
  if (o->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (o->kind == ObjectKind::Character) flags |= btCollisionObject::CF_CHARACTER_OBJECT;
  o->object->setCollisionFlags(flags);
  // Whatever is moved through its transform is kinematic. moved_ outlives the object, so a
  // collider once moved by code stays kinematic when it is built again.
  SetMotion(*o, o->kind == ObjectKind::Character || follows || c.moved_ ? Motion::Kinematic : Motion::Static);
  o->layer = c.gameObject().layer();
  const btTransform pose = PartPose(*o);
  o->object->setWorldTransform(pose);
  o->object->setInterpolationWorldTransform(pose);
  o->version = c.transform().version();
  c.object_ = o;
  c.part_ = 0;
  o->index = objects_.size();
  objects_.push_back(std::move(fresh));
  bullet_->Add(*o);
}

// Takes the object out of Bullet, clears the pointers to it and frees it. Do not call it while
// looping over objects_, which it reorders.
void PhysicsWorld::DestroyObject(PhysicsObject* o) {
  // Bodies resting on a solid that goes must fall.
  if (!o->trigger && o->object && o->object->getBroadphaseHandle()) bullet_->WakeAround(*o->object);
  bullet_->Remove(*o);
  if (o->kind == ObjectKind::Body) {
    if (o->rigidbody && o->rigidbody->body_ == o) o->rigidbody->body_ = nullptr;
    for (Collider* k : o->parts)
      if (k->object_ == o) {
        k->object_ = nullptr;
        k->part_ = -1;
      }
  } else if (o->collider && o->collider->object_ == o) {
    o->collider->object_ = nullptr;
    o->collider->part_ = -1;
  }
  // Constant-time removal: the last object fills the gap and learns its new index. Removing index
  // 1 of 5 moves object 4 to 1.
  const size_t i = o->index;
  if (i + 1 != objects_.size()) {
    std::swap(objects_[i], objects_.back());
    objects_[i]->index = i;
  }
  objects_.pop_back();
}

// Copies the Rigidbody's fields to its Bullet body, and returns at once when none differs from the
// values last applied. force skips that test for a body just built.
void PhysicsWorld::ApplySettings(Rigidbody& rb, bool force) {
  PhysicsObject* o = rb.body_;
  if (!o) return;
  if (!force && rb.mass == rb.builtMass_ && rb.drag == rb.builtDrag_ && rb.angularDrag == rb.builtAngularDrag_ &&
      rb.useGravity == rb.builtGravity_ && rb.isKinematic == rb.builtKinematic_ && rb.freezeRotation == rb.builtFreeze_ &&
      rb.collisionDetectionMode == rb.builtMode_)
    return;
  btRigidBody* body = o->body();
  const bool kinematic = rb.isKinematic;
  const bool switched = kinematic != rb.builtKinematic_;
  const bool inWorld = body->getBroadphaseHandle() != nullptr;
  // Taken out while its kind changes, since Bullet sorts bodies by their flags when they are
  // added.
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
  // After a switch the body starts at rest. In a forced call RebuildBody restores the velocities
  // itself.
  if (switched && !force) {
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
  }
  // Brings the world-space inertia up to date with the new mass and current rotation.
  body->updateInertiaTensor();
  body->setAngularFactor(rb.freezeRotation ? 0.0f : 1.0f);
  if (rb.useGravity && !kinematic) {
    body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(bullet_->world().getGravity());
  } else {
    // Without this flag Bullet would put the world's gravity back when the body is added or the
    // gravity changes.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(btVector3(0, 0, 0));
  }
  const double dt = world_.clock().fixedDeltaTime;
  body->setDamping(Damping(rb.drag, dt), Damping(rb.angularDrag, dt));
  // For an inner radius of 0.1 m, sweeping starts once a step moves the body over 0.1 m, using a
  // sphere of 0.05 m.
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
  rb.builtMass_ = rb.mass;
  rb.builtDrag_ = rb.drag;
  rb.builtAngularDrag_ = rb.angularDrag;
  rb.builtGravity_ = rb.useGravity;
  rb.builtKinematic_ = kinematic;
  rb.builtFreeze_ = rb.freezeRotation;
  rb.builtMode_ = rb.collisionDetectionMode;
  // Goes back only if it was in the world on entry; otherwise RebuildBody adds it.
  if ((force || switched) && inWorld)
    bullet_->Add(*o);
  else if (!kinematic)
    body->activate(true);
}

void PhysicsWorld::Readd(PhysicsObject& o) {
  // An object outside the world has no pairs to refresh and must not be added by this.
  if (!o.object->getBroadphaseHandle()) return;
  bullet_->Remove(o);
  bullet_->Add(o);
}

// ---------------------------------------------------------------- frame

void PhysicsWorld::SyncTransforms() {
  // First, so the loops below see each body on the side its swept field now asks for.
  SweptSwitches();
  std::vector<Rigidbody*> bodies;
  std::vector<Collider*> colliders;
  // Rebuilding adds, removes and reorders objects, so the loops only collect and this runs after
  // them. The body_ test skips a body that an earlier rebuild in the list has removed.
  auto reshape = [&] {
    for (Rigidbody* rb : bodies)
      if (rb->body_) RebuildBody(*rb, true);
    for (Collider* c : colliders) PlaceCollider(*c, true);
    bodies.clear();
    colliders.clear();
  };
  // Field writes (settings, shapes, trigger switches) and re-parenting.
  for (auto& up : objects_) {
    PhysicsObject& o = *up;
    if (o.kind == ObjectKind::Body) {
      ApplySettings(*o.rigidbody);
      for (Collider* k : o.parts)
        if (k->isTrigger || !(k->built_ == k->shape()) || k->transform().parent() != k->builtParent_) {
          bodies.push_back(o.rigidbody);
          break;
        }
    } else {
      Collider& c = *o.collider;
      if (c.isTrigger != c.builtTrigger_ || !(c.built_ == c.shape()) || c.transform().parent() != c.builtParent_)
        colliders.push_back(&c);
    }
  }
  // Drops entries that are gone, not live or already placed, and keeps those whose shape is
  // unchanged. A changed one is dropped and tried again; if it is still empty, placing it puts it
  // back.
  std::erase_if(shapeless_, [&](const ObjectRef<Collider>& ref) {
    Collider* c = ref.get();
    if (!c || c->object_ || !Live(*c)) return true;
    if (c->built_ == c->shape()) return false;
    colliders.push_back(c);
    return true;
  });
  reshape();
  // Layers and transform writes.
  for (size_t i = 0; i < objects_.size(); ++i) {
    PhysicsObject& o = *objects_[i];
    const GameObject& go = o.kind == ObjectKind::Body ? o.rigidbody->gameObject() : o.collider->gameObject();
    if (go.layer() != o.layer) {
      o.layer = go.layer();
      Readd(o);
    }
    const Transform& t = go.transform();
    const uint64_t v = t.version();
    if (v == o.version) continue;
    // Stored before the rescale checks: a rebuild reads the version again anyway.
    o.version = v;
    if (o.kind == ObjectKind::Body) {
      bool rescaled = false;
      for (Collider* k : o.parts) rescaled = rescaled || !(k->builtScale_ == k->transform().lossyScale());
      // Scale is baked into the shapes, so a new pose alone is not enough and the body is rebuilt
      // after the loop.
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
      // Its bounds in the broadphase would otherwise stay at the old place until Bullet updates
      // them.
      bullet_->world().updateSingleAabb(body);
    } else {
      Collider& c = *o.collider;
      if (!(c.builtScale_ == t.lossyScale())) {
        colliders.push_back(&c);
        continue;
      }
      if (o.motion == Motion::Static) {
        // Moved by code (an agent, a door): from now on it meets static triggers.
        c.moved_ = true;
        SetMotion(o, Motion::Kinematic);
        // Added again so that the pair filter sees it as kinematic.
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

// Copies the poses of awake dynamic bodies to their transforms. Kinematic bodies go the other way,
// and sleeping ones have not moved.
void PhysicsWorld::WriteBack() {
  for (size_t i = 0; i < objects_.size(); ++i) {
    PhysicsObject& o = *objects_[i];
    if (o.kind != ObjectKind::Body || o.motion != Motion::Dynamic) continue;
    btRigidBody* body = o.body();
    if (!body->isActive()) continue;
    const btTransform pose = body->getWorldTransform() * o.offsetInverse;
    Transform& t = o.rigidbody->transform();
    const Vector3 p = FromBt(pose.getOrigin());
    t.SetPositionAndRotation(p, FromBt(pose.getRotation()));
    // Remembers its own write, so the next SyncTransforms does not mistake it for a teleport.
    o.version = t.version();
    if (!o.leaving && Outside(p, boundsMin_, boundsMax_)) {
      // Nothing else would ever stop a shot that hits nothing.
      o.leaving = true;
      world_.Destroy(&o.rigidbody->gameObject());
    }
  }
}

// One fixed step, in an order that matters: scene writes go in before Bullet moves anything, and
// contacts are dispatched once all poses are written back.
void PhysicsWorld::OnFixedStep(double dt) {
  SyncTransforms();
  // Kept from before the step, because the solver changes velocities on impact and a collision
  // reports the approach speed.
  for (auto& o : objects_) {
    if (o->kind == ObjectKind::Body)
      o->velocityBefore = o->body()->getLinearVelocity();
    else if (o->kind == ObjectKind::Character)
      o->velocityBefore = ToBt(static_cast<CharacterController*>(o->collider)->velocity());
  }
  bullet_->Step(float(dt));
  ++steps_;
  WriteBack();
  swept_->Step(*bullet_, gravity(), dt, boundsMin_, boundsMax_);
  // Awake dynamic bodies with continuous detection on, handed to the contact collection
  // separately.
  std::vector<const detail::PhysicsObject*> swept;
  for (auto& o : objects_)
    if (o->kind == ObjectKind::Body && o->motion == Motion::Dynamic && o->body()->getCcdMotionThreshold() > 0 &&
        o->body()->isActive())
      swept.push_back(o.get());
  contacts_->Collect(*bullet_, steps_, swept, swept_->touches());
  contacts_->Dispatch();
  swept_->Dispatch();
}

// Moves Rigidbodies between Bullet and SweptBodies after their swept or isKinematic field changed.
// They are collected first, as the moves below change objects_.
void PhysicsWorld::SweptSwitches() {
  std::vector<Rigidbody*> switched;
  for (auto& o : objects_)
    if (o->kind == ObjectKind::Body && o->rigidbody->swept && !o->rigidbody->isKinematic) switched.push_back(o->rigidbody);
  swept_->Unswept(switched);
  for (Rigidbody* rb : switched) {
    // Read now, because DestroyBody sets the velocity to zero.
    const Vector3 v = rb->velocity();
    DestroyBody(*rb);  // its colliders are placed again, which makes it anew on its new side
    // Also covers a body without colliders, which nothing in DestroyBody would bring back.
    RebuildBody(*rb, true);
    rb->SetVelocity(v);
  }
}

// Places the swept body again without the collider. offline_ must already be set, as both callers
// do, or it would still count as live.
void PhysicsWorld::SweptColliderGone(Collider& c) {
  if (Rigidbody* rb = AttachedBody(c); rb && rb->sweptSlot_ >= 0) swept_->Place(*rb);
}

void PhysicsWorld::OnComponentRemoved(Component& component) {
  if (auto* c = dynamic_cast<Collider*>(&component)) {
    // Set before the rebuilds below, so that none of them takes the collider in again.
    c->offline_ = true;
    SweptColliderGone(*c);
    Unplace(*c);
    contacts_->Drop(*c, false);
    return;
  }
  if (auto* rb = dynamic_cast<Rigidbody*>(&component)) {
    rb->offline_ = true;
    DestroyBody(*rb);
    // Standalone objects that still point at the removed Rigidbody, even if they are no longer
    // below it. They are collected first because placing them changes objects_, and forced so the
    // stale pointer is replaced.
    std::vector<Collider*> followers;
    for (auto& o : objects_)
      if (o->kind != ObjectKind::Body && o->rigidbody == rb) followers.push_back(o->collider);
    for (Collider* c : followers) PlaceCollider(*c, true);
  }
}

}  // namespace engine
