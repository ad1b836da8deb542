/*
 * Turns the contact points of a physics step into trigger and collision callbacks. Collect hands
 * the touches found by shots, swept bodies and manifolds to Touch, which opens or refreshes one
 * pair per two colliders, then uses the pairs' step stamps to queue events. Dispatch delivers them
 * later, looking pairs up again by key because a callback may have dropped one. Drop ends a
 * collider's pairs outside that cycle. The entered flags in pairs_ decide which side gets an exit.
 */
#include "physics/detail/ContactTracker.h"

#include <algorithm>

#include "core/GameObject.h"
#include "physics/Rigidbody.h"
#include "physics/detail/BulletMath.h"
#include "physics/detail/BulletWorld.h"
#include "physics/detail/Delivery.h"
#include "physics/detail/Doomed.h"
#include "physics/detail/PhysicsObject.h"

namespace engine::detail {
// Copies what delivery needs, so the event outlives the pair's erasure. Only a collision enter
// moves the contacts out, leaving the pair without them.
void ContactTracker::Queue(Kind kind, uint64_t key, Pair& p) {
  Event e;
  e.kind = kind;
  e.key = key;
  e.a = p.a;
  e.b = p.b;
  e.enteredA = p.enteredA;
  e.enteredB = p.enteredB;
  if (kind == Kind::CollisionEnter) e.contacts = std::move(p.contacts);
  e.velocityA = p.velocityA;
  e.velocityB = p.velocityB;
  queued_.push_back(std::move(e));
}

void ContactTracker::Touch(Collider& ca, Collider& cb, bool trigger, Vector3 va, Vector3 vb,
                           const btManifoldPoint* pt) {
  // The lower serial fills the key's high half, so both argument orders find the same pair:
  // serials 7 and 3 give (3 << 32) | 7 with swap set, and velocities and contact sides are
  // exchanged to match.
  const bool swap = ca.serial_ > cb.serial_;
  Collider& lo = swap ? cb : ca;
  Collider& hi = swap ? ca : cb;
  const uint64_t key = (uint64_t(lo.serial_) << 32) | hi.serial_;
  auto [it, inserted] = pairs_.try_emplace(key);
  Pair& p = it->second;
  auto begin = [&] {
    p.since = step_;
    p.trigger = trigger;
    p.enteredA = p.enteredB = false;
    p.contacts.clear();
    p.velocityA = swap ? vb : va;
    p.velocityB = swap ? va : vb;
  };
  if (inserted) {
    p.a = &lo;
    p.b = &hi;
    ++lo.touches_;
    ++hi.touches_;
    begin();
  } else if (p.seen != step_ && p.trigger != trigger) {
    // The collider turned trigger or solid: that touch ends and another kind begins.
    if (p.trigger) Queue(Kind::Exit, key, p);
    // Must follow the queued exit, which copies the entered flags cleared here. The fresh since
    // makes Collect queue an enter of the new kind; a solid touch that ends this way has no event.
    begin();
  }
  p.seen = step_;
  // Points are gathered only in a solid pair's first step, the one that reports them; a lasting
  // contact just refreshes seen.
  if (p.trigger || p.since != step_ || !pt) return;
  RawContact c;
  const Vector3 onA = FromBt(pt->getPositionWorldOnA()), onB = FromBt(pt->getPositionWorldOnB());
  const Vector3 normal = FromBt(pt->m_normalWorldOnB);  // from the manifold's B towards its A
  c.onA = swap ? onB : onA;
  c.onB = swap ? onA : onB;
  c.towardA = swap ? -normal : normal;
  c.separation = float(pt->getDistance());
  p.contacts.push_back(c);
}

namespace {

// Solid touches of one body where it stands now.
struct SweptContacts : btCollisionWorld::ContactResultCallback {
  struct Found {
    const PhysicsObject* a;
    const PhysicsObject* b;
    btManifoldPoint point;
  };
  std::vector<Found> found;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    const PhysicsObject* a = PhysicsObject::Of(w0->getCollisionObject());
    const PhysicsObject* b = PhysicsObject::Of(w1->getCollisionObject());
    if (a && b) found.push_back({a, b, cp});
    return 0;
  }
};

}  // namespace

void ContactTracker::Collect(BulletWorld& bullet, uint64_t step, const std::vector<const PhysicsObject*>& swept,
                             const std::vector<SweptTouch>& shots) {
  step_ = step;
  for (const SweptTouch& t : shots)
    Touch(*t.body, *t.trigger, true, t.bodyVelocity, t.triggerVelocity, nullptr);
  for (const PhysicsObject* body : swept) {
    SweptContacts result;
    bullet.world().contactTest(body->object.get(), result);
    for (const SweptContacts::Found& f : result.found) {
      // Only solid touches are taken here. The callback sets no filter of its own, so Interacts
      // decides which pairs count.
      if (f.a->trigger || f.b->trigger || !bullet.Interacts(*f.a, *f.b)) continue;
      // Distance is negative in penetration, so -0.02 and 0.004 count as touching while 0.012 does
      // not.
      if (f.point.getDistance() >= kTouchDistance) continue;
      Collider* ca = f.a->ColliderAt(f.point.m_index0);
      Collider* cb = f.b->ColliderAt(f.point.m_index1);
      if (!ca || !cb || ca == cb) continue;
      Touch(*ca, *cb, false, FromBt(f.a->velocityBefore), FromBt(f.b->velocityBefore), &f.point);
    }
  }
  btCollisionDispatcher& d = bullet.dispatcher();
  const int count = d.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
    // A manifold can exist for shapes whose bounds merely overlap, so one without points is no
    // touch.
    if (m->getNumContacts() == 0) continue;
    const PhysicsObject* oa = PhysicsObject::Of(m->getBody0());
    const PhysicsObject* ob = PhysicsObject::Of(m->getBody1());
    // A pair kept from before a filter change (layers, kinematic switch) no longer counts.
    if (!oa || !ob || !bullet.Interacts(*oa, *ob)) continue;
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (pt.getDistance() >= kTouchDistance) continue;
      Collider* ca = oa->ColliderAt(pt.m_index0);
      Collider* cb = ob->ColliderAt(pt.m_index1);
      if (!ca || !cb || ca == cb) continue;
      Touch(*ca, *cb, oa->trigger || ob->trigger, FromBt(oa->velocityBefore), FromBt(ob->velocityBefore), &pt);
    }
  }
  // A pair not stamped this step has ended: a trigger queues its exit before the erase, a solid
  // pair goes silently. In step 12, since 12 queues an enter, while since 9 queues a stay for
  // triggers only.
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    Pair& p = it->second;
    if (p.seen != step_) {
      if (p.trigger) Queue(Kind::Exit, it->first, p);
      Forget(p);
      it = pairs_.erase(it);
      continue;
    }
    if (p.since == step_)
      Queue(p.trigger ? Kind::Enter : Kind::CollisionEnter, it->first, p);
    else if (p.trigger)
      Queue(Kind::Stay, it->first, p);
    ++it;
  }
  // Exits before enters (walking from one trigger into the next), then by pair: the same every run.
  std::stable_sort(queued_.begin(), queued_.end(), [](const Event& x, const Event& y) {
    if (x.kind != y.kind) return x.kind < y.kind;
    return x.key < y.key;
  });
}

void ContactTracker::Forget(Pair& p) {
  if (Collider* a = p.a.get(); a && a->touches_ > 0) --a->touches_;
  if (Collider* b = p.b.get(); b && b->touches_ > 0) --b->touches_;
}

// False once the pair is erased or either side is going. It is asked again between callbacks, as
// each of them can change the answer.
bool ContactTracker::PairLive(uint64_t key) const {
  auto it = pairs_.find(key);
  if (it == pairs_.end()) return false;
  const Collider* a = it->second.a.get();
  const Collider* b = it->second.b.get();
  if (!a || !b || a->destroyRequested() || b->destroyRequested()) return false;
  return !Doomed(a->gameObject()) && !Doomed(b->gameObject());
}

void ContactTracker::DeliverTrigger(Kind kind, Collider& side, Collider& other, uint64_t key) {
  // An exit skips the check: its pair has as a rule been erased by then, and PairLive would hold
  // the callback back.
  auto live = [&] { return kind == Kind::Exit || PairLive(key); };
  DeliverTo(side, live, [&](Component& comp) {
    switch (kind) {
      case Kind::Enter: comp.OnTriggerEnter(other); break;
      case Kind::Stay: comp.OnTriggerStay(other); break;
      case Kind::Exit: comp.OnTriggerExit(other); break;
      case Kind::CollisionEnter: break;
    }
  });
}

void ContactTracker::DeliverCollision(Collider& side, const Collision& collision, uint64_t key) {
  DeliverTo(side, [&] { return PairLive(key); }, [&](Component& comp) { comp.OnCollisionEnter(collision); });
}

// Builds one side's view: points lie on the other side's surface and normals point towards self.
// With towardA (0, 1, 0), b is given (0, -1, 0). A self moving at (5, 0, 0) into something at rest
// gets relativeVelocity (-5, 0, 0).
Collision ContactTracker::MakeCollision(Collider& self, Collider& other, const std::vector<RawContact>& contacts,
                                        bool selfIsA, Vector3 selfVelocity, Vector3 otherVelocity) {
  Collision c;
  c.collider = &other;
  c.rigidbody = other.attachedRigidbody();
  c.gameObject = c.rigidbody ? &c.rigidbody->gameObject() : &other.gameObject();
  c.relativeVelocity = otherVelocity - selfVelocity;
  c.contacts.reserve(contacts.size());
  for (const RawContact& raw : contacts) {
    ContactPoint p;
    p.point = selfIsA ? raw.onB : raw.onA;
    p.normal = selfIsA ? raw.towardA : -raw.towardA;
    p.separation = raw.separation;
    p.thisCollider = &self;
    p.otherCollider = &other;
    c.contacts.push_back(p);
  }
  return c;
}

void ContactTracker::Dispatch() {
  std::vector<Event> events;
  // The queue is taken over first, so the loop runs on a vector no callback can reach and queued_
  // starts empty for the next step.
  events.swap(queued_);
  // The flag goes on the pair, not the event, because Drop and later exits read it there; an
  // erased pair is passed over.
  auto mark = [&](uint64_t key, bool sideA) {
    auto it = pairs_.find(key);
    if (it != pairs_.end()) (sideA ? it->second.enteredA : it->second.enteredB) = true;
  };
  auto entered = [&](uint64_t key, bool sideA) {
    auto it = pairs_.find(key);
    return it != pairs_.end() && (sideA ? it->second.enteredA : it->second.enteredB);
  };
  for (Event& e : events) {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    if (!a || !b) continue;
    switch (e.kind) {
      case Kind::Exit:
        if (e.enteredA) DeliverTrigger(Kind::Exit, *a, *b, e.key);
        if (e.enteredB) DeliverTrigger(Kind::Exit, *b, *a, e.key);
        break;
      case Kind::Enter:
        // Marked before the call: a receiver that switches its collider off from here gets its exit.
        if (!PairLive(e.key)) break;
        mark(e.key, true);
        DeliverTrigger(Kind::Enter, *a, *b, e.key);
        // Side a's callback may have ended the pair; b is then neither marked nor called, and so
        // gets no exit either.
        if (!PairLive(e.key)) break;
        mark(e.key, false);
        DeliverTrigger(Kind::Enter, *b, *a, e.key);
        break;
      case Kind::Stay:
        if (PairLive(e.key) && entered(e.key, true)) DeliverTrigger(Kind::Stay, *a, *b, e.key);
        if (PairLive(e.key) && entered(e.key, false)) DeliverTrigger(Kind::Stay, *b, *a, e.key);
        break;
      case Kind::CollisionEnter:
        if (PairLive(e.key)) DeliverCollision(*a, MakeCollision(*a, *b, e.contacts, true, e.velocityA, e.velocityB), e.key);
        if (PairLive(e.key)) DeliverCollision(*b, MakeCollision(*b, *a, e.contacts, false, e.velocityB, e.velocityA), e.key);
        break;
    }
  }
}

void ContactTracker::Drop(Collider& collider, bool sendExits) {
  if (collider.touches_ == 0) return;
  // Pairs leave the map before any callback runs, since a callback may switch off another collider
  // and change pairs_ during the walk. Enters and stays still queued for them then fail PairLive.
  std::vector<Pair> gone;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    Pair& p = it->second;
    if (p.a.get() == &collider || p.b.get() == &collider) {
      Forget(p);
      gone.push_back(std::move(p));
      it = pairs_.erase(it);
    } else {
      ++it;
    }
  }
  collider.touches_ = 0;
  if (!sendExits) return;
  for (Pair& p : gone) {
    Collider* a = p.a.get();
    Collider* b = p.b.get();
    if (!p.trigger || !a || !b) continue;
    // Key 0 is never looked up, because an exit skips PairLive.
    if (p.enteredA) DeliverTrigger(Kind::Exit, *a, *b, 0);
    if (p.enteredB) DeliverTrigger(Kind::Exit, *b, *a, 0);
  }
}

}  // namespace engine::detail
