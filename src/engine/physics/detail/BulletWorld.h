#pragma once
// The Bullet world of one PhysicsWorld and the filters that make Bullet report the pairs games expect:
// a trigger pairs with anything that moves (kinematic and transform-moved objects included, even
// against static triggers, and while bodies sleep); solid pairs need a dynamic body; layers and the
// parts of one rigidbody never pair.
#include <btBulletDynamicsCommon.h>

#include <memory>

#include "physics/detail/PhysicsObject.h"

namespace engine::detail {

class BulletWorld {
 public:
  /// ignoreMatrix: 32 rows, bit b of row a set when layers a and b pass through each other.
  explicit BulletWorld(const uint32_t* ignoreMatrix);
  ~BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  btDiscreteDynamicsWorld& world();
  btCollisionDispatcher& dispatcher();

  /// Adds the object's Bullet object with the activation its motion needs.
  void Add(PhysicsObject& object);
  void Remove(PhysicsObject& object);
  /// Wakes the dynamic bodies whose bounds touch the object's (it moved away or is going).
  void WakeAround(const btCollisionObject& object);
  /// One simulation step of dt seconds.
  void Step(float dt);

  bool LayersCollide(int a, int b) const { return ((ignore_[a & 31] >> (b & 31)) & 1u) == 0; }
  /// True when the two objects take part in a pair at all.
  bool Interacts(const PhysicsObject& a, const PhysicsObject& b) const;

 private:
  struct Filter;
  struct Dispatcher;
  struct DynamicsWorld;
  const uint32_t* ignore_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<Dispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<DynamicsWorld> world_;
  std::unique_ptr<Filter> filter_;
};

}  // namespace engine::detail
