#pragma once
// Which colliders touch, step by step: reads Bullet's manifolds after a step, turns new, lasting and
// ended touches into trigger enter/stay/exit and collision enter callbacks, and delivers them once
// the step is over. A collider that goes (switched off, deactivated, removed) has its trigger
// partners told at once, so every OnTriggerEnter a side got is closed by one OnTriggerExit.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/ObjectRef.h"
#include "physics/Collider.h"
#include "physics/Collision.h"

class btManifoldPoint;

namespace engine::detail {

class BulletWorld;
struct PhysicsObject;

class ContactTracker {
 public:
  /// Contacts closer than this (metres) count as touching.
  static constexpr float kTouchDistance = 0.01f;

  /// A shot moved as a ray (SweptBodies) touching a trigger in the step just taken.
  struct SweptTouch {
    Collider* body;
    Collider* trigger;
    Vector3 bodyVelocity{0}, triggerVelocity{0};  // m/s, before the step
  };

  /// Reads the touches of the step just taken (numbered step) and queues their callbacks. The swept
  /// bodies are tested again where the step left them: a sweep stops a fast body at what it reached, but
  /// Bullet finds that contact only in the next step, after a moving target may have left it. Shots'
  /// trigger touches count as the manifolds' do.
  void Collect(BulletWorld& bullet, uint64_t step, const std::vector<const PhysicsObject*>& swept = {},
               const std::vector<SweptTouch>& shots = {});
  /// True while the collider takes part in a touch (a trigger pair lasts beyond its step).
  static bool Touching(const Collider& collider) { return collider.touches_ > 0; }
  /// Delivers the queued callbacks; safe when callbacks switch objects off, remove or create them.
  void Dispatch();
  /// Forgets every touch of a collider; with sendExits its trigger partners get OnTriggerExit now.
  void Drop(Collider& collider, bool sendExits);
  size_t pairCount() const { return pairs_.size(); }

 private:
  enum class Kind : uint8_t { Exit, Enter, Stay, CollisionEnter };
  struct RawContact {
    Vector3 onA{0}, onB{0};  // world points on each side's surface
    Vector3 towardA{0};      // unit normal from b towards a
    float separation = 0;
  };
  struct Pair {
    ObjectRef<Collider> a, b;  // a has the lower serial
    uint64_t seen = 0;         // last step touching
    uint64_t since = 0;        // step the touch began
    bool trigger = false;
    bool enteredA = false, enteredB = false;  // each side's receivers were told of the enter
    std::vector<RawContact> contacts;         // first step only
    Vector3 velocityA{0}, velocityB{0};
  };
  struct Event {
    Kind kind;
    uint64_t key;
    ObjectRef<Collider> a, b;
    bool enteredA = false, enteredB = false;
    std::vector<RawContact> contacts;
    Vector3 velocityA{0}, velocityB{0};
  };

  /// One touch of the step; pt is null for a shot's trigger touch.
  void Touch(Collider& ca, Collider& cb, bool trigger, Vector3 va, Vector3 vb, const btManifoldPoint* pt);
  void Queue(Kind kind, uint64_t key, Pair& p);
  void Forget(Pair& p);
  bool PairLive(uint64_t key) const;
  void DeliverTrigger(Kind kind, Collider& receiverSide, Collider& other, uint64_t key);
  void DeliverCollision(Collider& receiverSide, const Collision& collision, uint64_t key);
  static Collision MakeCollision(Collider& self, Collider& other, const std::vector<RawContact>& contacts,
                                 bool selfIsA, Vector3 selfVelocity, Vector3 otherVelocity);

  std::unordered_map<uint64_t, Pair> pairs_;
  std::vector<Event> queued_;
  uint64_t step_ = 0;
};

}  // namespace engine::detail
