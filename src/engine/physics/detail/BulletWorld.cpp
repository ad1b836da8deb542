#include "physics/detail/BulletWorld.h"

namespace engine::detail {

struct BulletWorld::Filter : btOverlapFilterCallback {
  explicit Filter(const BulletWorld& world) : owner(world) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const PhysicsObject* a = PhysicsObject::Of(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const PhysicsObject* b = PhysicsObject::Of(static_cast<const btCollisionObject*>(p1->m_clientObject));
    // Objects that are not ours (query shapes) keep Bullet's own rule.
    if (!a || !b) return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) && (p1->m_collisionFilterGroup & p0->m_collisionFilterMask);
    return owner.Interacts(*a, *b);
  }
  const BulletWorld& owner;
};

struct BulletWorld::Dispatcher : btCollisionDispatcher {
  Dispatcher(btCollisionConfiguration* config, const BulletWorld& world) : btCollisionDispatcher(config), owner(world) {}
  bool needsCollision(const btCollisionObject* o0, const btCollisionObject* o1) override {
    const PhysicsObject* a = PhysicsObject::Of(o0);
    const PhysicsObject* b = PhysicsObject::Of(o1);
    if (a && b) {
      if (!owner.Interacts(*a, *b)) return false;
      // Bullet skips pairs of sleeping and static objects; a trigger must still see what rests inside it.
      if (a->trigger || b->trigger) return true;
    }
    return btCollisionDispatcher::needsCollision(o0, o1);
  }
  const BulletWorld& owner;
};

struct BulletWorld::DynamicsWorld : btDiscreteDynamicsWorld {
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  // Bullet's predictive contacts only slow a fast body along the surface's normal: a bullet meeting
  // a wall at an angle keeps its sideways speed, slides off the wall's edge within the step and never
  // touches it. Without them the motion is clamped at the time of impact (integrateTransforms), the
  // body stops where it hit, and the next step's contact reports the hit there.
  void createPredictiveContacts(btScalar) override {
    releasePredictiveContacts();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) m_nonStaticRigidBodies[i]->setHitFraction(1);
  }
};

BulletWorld::BulletWorld(const uint32_t* ignoreMatrix) : ignore_(ignoreMatrix) {
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<Dispatcher>(config_.get(), *this);
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  filter_ = std::make_unique<Filter>(*this);
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  world_->setGravity(btVector3(0, -9.81f, 0));
}

BulletWorld::~BulletWorld() {
  // Whatever is still in the world belongs to PhysicsWorld, which removes it first; this is a guard.
  for (int i = world_->getNumCollisionObjects() - 1; i >= 0; --i)
    world_->removeCollisionObject(world_->getCollisionObjectArray()[i]);
}

btDiscreteDynamicsWorld& BulletWorld::world() { return *world_; }
btCollisionDispatcher& BulletWorld::dispatcher() { return *dispatcher_; }

bool BulletWorld::Interacts(const PhysicsObject& a, const PhysicsObject& b) const {
  if (&a == &b) return false;
  if (a.rigidbody && a.rigidbody == b.rigidbody) return false;  // parts of one body
  if (!LayersCollide(a.layer, b.layer)) return false;
  if (a.trigger || b.trigger) return a.motion != Motion::Static || b.motion != Motion::Static;
  return a.motion == Motion::Dynamic || b.motion == Motion::Dynamic;
}

void BulletWorld::Add(PhysicsObject& o) {
  // Every proxy passes Bullet's group/mask tests; the filter above decides.
  const int all = btBroadphaseProxy::AllFilter;
  if (o.kind == ObjectKind::Body)
    world_->addRigidBody(o.body(), all, all);
  else
    world_->addCollisionObject(o.object.get(), all, all);
  switch (o.motion) {
    case Motion::Static: o.object->forceActivationState(ISLAND_SLEEPING); break;
    case Motion::Kinematic: o.object->forceActivationState(DISABLE_DEACTIVATION); break;
    case Motion::Dynamic:
      o.object->forceActivationState(ACTIVE_TAG);
      o.object->activate(true);
      break;
  }
}

void BulletWorld::Remove(PhysicsObject& o) {
  if (o.object && o.object->getBroadphaseHandle()) world_->removeCollisionObject(o.object.get());
}

namespace {
struct WakeCallback : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* proxy) override {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (o && !o->isStaticOrKinematicObject()) o->activate(true);
    return true;
  }
};
}  // namespace

void BulletWorld::WakeAround(const btCollisionObject& object) {
  if (!object.getCollisionShape()) return;
  btVector3 lo, hi;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
  const btVector3 pad(0.05f, 0.05f, 0.05f);
  WakeCallback wake;
  broadphase_->aabbTest(lo - pad, hi + pad, wake);
}

void BulletWorld::Step(float dt) {
  // maxSubSteps 0: exactly one step of dt; the World's accumulator already made the steps fixed.
  world_->stepSimulation(dt, 0, dt);
}

}  // namespace engine::detail
