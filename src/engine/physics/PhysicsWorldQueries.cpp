// PhysicsWorld's queries: rays, sphere casts and sphere overlaps over Bullet's broadphase.
#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "core/GameObject.h"
#include "physics/Collider.h"
#include "physics/PhysicsWorld.h"
#include "physics/detail/BulletMath.h"
#include "physics/detail/BulletWorld.h"
#include "physics/detail/Doomed.h"
#include "physics/detail/ExactRay.h"
#include "physics/detail/PhysicsObject.h"
#include "physics/detail/SweptBodies.h"

namespace engine {

using detail::FromBt;
using detail::PhysicsObject;
using detail::ToBt;

namespace {

// Far enough to cross any scene; Bullet wants finite rays.
constexpr float kLongest = 1e5f;

/// Bullet objects worth a narrow test: ours, and triggers only when asked.
bool ObjectWanted(const btBroadphaseProxy* proxy, bool triggers) {
  // The flag tested here belongs to the whole object, so an unwanted trigger is dropped before any
  // costly shape test. QueryAccepts later reads the collider's own isTrigger field, so with
  // triggers off a hit has to pass both. An object for which Of gives null is skipped.
  const PhysicsObject* o = PhysicsObject::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  return o && (triggers || !o->trigger);
}

// One Bullet object can carry several colliders, so the index Bullet reports with the hit picks
// the one that was struck; without shape info, -1 is passed instead. A null result makes the
// callbacks drop the hit.
Collider* ColliderHit(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info) {
  const PhysicsObject* o = PhysicsObject::Of(object);
  return o ? o->ColliderAt(info ? info->m_triangleIndex : -1) : nullptr;
}

// Collects ray hits in one of two modes: the single nearest, or with `all` the nearest per
// collider. The filter runs on each hit rather than in needsCollision, because layer and ignore
// rules apply to a collider and the broadphase only knows whole objects.
template <class Filter>
struct RayCallback : btCollisionWorld::RayResultCallback {
  RayCallback(Filter keep, bool every, bool withTriggers) : filter(keep), all(every), triggers(withTriggers) {
    // For the shapes without an exact test of ours: Bullet's default convex ray test is off by
    // millimetres on small boxes, its GJK one by less.
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override { return ObjectWanted(proxy, triggers); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    Collider* c = ColliderHit(r.m_collisionObject, r.m_localShapeInfo);
    // Returning the unchanged fraction leaves the ray at its present length, so a rejected
    // collider does not hide an accepted one behind it.
    if (!c || !filter(*c)) return m_closestHitFraction;
    // A local normal is only rotated, not translated, since it is a direction.
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (all) {
      // A collider may report several times, for instance from different triangles of a mesh. If
      // it comes in at 0.6 and later at 0.4, the entry is overwritten with the 0.4 hit and its
      // normal.
      auto it = std::find_if(hits.begin(), hits.end(), [&](const Hit& h) { return h.collider == c; });
      if (it == hits.end()) hits.push_back({c, float(r.m_hitFraction), n});
      else if (r.m_hitFraction < it->fraction) *it = {c, float(r.m_hitFraction), n};
      return m_closestHitFraction;  // keep the whole ray
    }
    // Hits can arrive in any order of distance. At equal fractions the first one stays.
    if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    // Shortening the ray here lets Bullet pass over whatever lies beyond this hit.
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    hits.assign(1, {c, float(r.m_hitFraction), n});
    return r.m_hitFraction;
  }
  struct Hit {
    Collider* collider;
    float fraction;
    btVector3 normal;
  };
  Filter filter;
  bool all;
  bool triggers;
  std::vector<Hit> hits;
};

// Keeps the nearest accepted hit of a swept shape; `collider` stays null when nothing was struck,
// which is how SphereCast tells a miss.
template <class Filter>
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
  SweepCallback(Filter keep, bool withTriggers) : filter(keep), triggers(withTriggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return ObjectWanted(proxy, triggers); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    // A hit at the very start is a collider the sphere begins inside: skipped.
    if (r.m_hitFraction <= 0 || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    Collider* c = ColliderHit(r.m_hitCollisionObject, r.m_localShapeInfo);
    if (!c || !filter(*c)) return m_closestHitFraction;
    // Written only after the filter has accepted the collider; doing it earlier would let an
    // ignored collider cut the sweep short.
    m_closestHitFraction = r.m_hitFraction;
    collider = c;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    point = r.m_hitPointLocal;  // Bullet gives world points for sweeps
    return r.m_hitFraction;
  }
  Filter filter;
  bool triggers;
  Collider* collider = nullptr;
  btVector3 normal{0, 0, 0};
  btVector3 point{0, 0, 0};
};

// Gathers the colliders touching a probe sphere, called once per contact point. With radius 2, a
// contact at -0.5 gives a distance of 1.5, and one at -3 is clamped to 0 because the centre is
// inside.
template <class Filter>
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  OverlapCallback(Filter keep, bool withTriggers, const btCollisionObject* sphere, float sphereRadius)
      : filter(keep), triggers(withTriggers), probe(sphere), radius(sphereRadius) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return ObjectWanted(proxy, triggers); }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // A positive distance is a gap: Bullet can report points that are near but not touching.
    // Exactly 0 counts as touching.
    if (cp.getDistance() > 0) return 0;
    // The probe can be on either side of the pair, so both wrappers and indices are handed over to
    // find the other one's collider.
    Collider* c = detail::ProbedCollider(probe, w0, index0, w1, index1);
    if (!c || !filter(*c)) return 0;
    // Centre to surface: the probe's radius less how deep it reaches in.
    const float distance = std::max(0.0f, radius + float(cp.getDistance()));
    // Several contact points on one collider merge into one entry holding the smallest distance.
    auto it = std::find_if(found.begin(), found.end(), [&](const auto& f) { return f.first == c; });
    if (it == found.end()) found.emplace_back(c, distance);
    else it->second = std::min(it->second, distance);
    return 0;
  }
  Filter filter;
  bool triggers;
  const btCollisionObject* probe;
  float radius;
  std::vector<std::pair<Collider*, float>> found;
};

// Checks and normalises the input of the ray and sphere casts; on false the outputs are not set
// and the query returns empty. The negated comparison also turns away a NaN distance. An infinite
// one becomes kLongest, so that fractions can be scaled back to metres.
bool Ray(Vector3 direction, float maxDistance, Vector3& unit, float& length) {
  if (!(maxDistance >= 0) || glm::length(direction) < 1e-6f) return false;
  unit = glm::normalize(direction);
  length = std::min(maxDistance, kLongest);
  return true;
}

// Casts through Bullet's world and turns fractions into metres: 0.25 of a 40 m ray is a distance
// of 10. Without `all` the result holds at most one hit.
template <class Filter>
std::vector<RaycastHit> CastRay(btCollisionWorld& world, Vector3 origin, Vector3 unit, float length, Filter filter,
                                bool all, bool triggers) {
  RayCallback<Filter> cb(filter, all, triggers);
  detail::ExactRayTest(world, ToBt(origin), ToBt(origin + unit * length), cb);
  std::vector<RaycastHit> out;
  for (auto& h : cb.hits) {
    RaycastHit hit;
    hit.collider = h.collider;
    hit.distance = h.fraction * length;
    hit.point = origin + unit * hit.distance;
    hit.normal = math::Normalized(FromBt(h.normal));
    out.push_back(hit);
  }
  // The callback stores hits in the order they were found, so they still need sorting by distance.
  std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return out;
}

}  // namespace

// The final test of every query, made on the collider's present state rather than on what Bullet
// holds. This is why disabling or removing a collider shows in queries before the next step.
bool PhysicsWorld::QueryAccepts(const Collider& c, uint32_t layerMask, bool includeTriggers, const QueryIgnore* ignore) {
  if (!Live(c) || detail::Doomed(c.gameObject())) return false;
  if (!(layerMask & Layers::Mask(c.gameObject().layer()))) return false;
  if (c.isTrigger && !includeTriggers) return false;
  return !ignore || !ignore->Skips(c);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                                                bool ignoreTriggers, const QueryIgnore& ignore) {
  Vector3 unit;
  float length;
  if (!Ray(direction, maxDistance, unit, length)) return std::nullopt;
  const bool triggers = !ignoreTriggers;
  auto filter = [&](const Collider& c) { return QueryAccepts(c, layerMask, triggers, &ignore); };
  auto hits = CastRay(bullet_->world(), origin, unit, length, filter, false, triggers);
  // Swept bodies are not in Bullet's world, so they are asked separately, with radius 0 for a ray.
  // Theirs replaces the Bullet hit only when strictly nearer.
  swept_->Cast(origin, unit, length, 0, [&](const RaycastHit& h) {
    if (filter(*h.collider) && (hits.empty() || h.distance < hits.front().distance)) hits.assign(1, h);
  });
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                 uint32_t layerMask, bool ignoreTriggers, const QueryIgnore& ignore) {
  Vector3 unit;
  float length;
  if (!Ray(direction, maxDistance, unit, length)) return {};
  const bool triggers = !ignoreTriggers;
  auto filter = [&](const Collider& c) { return QueryAccepts(c, layerMask, triggers, &ignore); };
  auto hits = CastRay(bullet_->world(), origin, unit, length, filter, true, triggers);
  const size_t fromBullet = hits.size();
  swept_->Cast(origin, unit, length, 0, [&](const RaycastHit& h) {
    if (filter(*h.collider)) hits.push_back(h);
  });
  // CastRay's result is already in order, so sorting again is needed only if swept hits were
  // appended. The stable sort keeps Bullet's hits ahead at equal distances.
  if (hits.size() != fromBullet)
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                                   uint32_t layerMask, bool ignoreTriggers, const QueryIgnore& ignore) {
  Vector3 unit;
  float length;
  if (!Ray(direction, maxDistance, unit, length) || !(radius > 0)) return std::nullopt;
  // With no way to travel, the only possible hits would be at the start, and those are skipped
  // anyway.
  if (length <= 0) return std::nullopt;
  const bool triggers = !ignoreTriggers;
  auto filter = [&](const Collider& c) { return QueryAccepts(c, layerMask, triggers, &ignore); };
  SweepCallback<decltype(filter)> cb(filter, triggers);
  btSphereShape sphere(radius);
  const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
  const btTransform to(btQuaternion::getIdentity(), ToBt(origin + unit * length));
  bullet_->world().convexSweepTest(&sphere, from, to, cb);
  std::optional<RaycastHit> best;
  if (cb.collider) {
    RaycastHit hit;
    hit.collider = cb.collider;
    // This is how far the centre travels, not how far away the hit point is: a sphere of radius 1
    // moving straight at a wall 10 m off gives 9.
    hit.distance = float(cb.m_closestHitFraction) * length;
    hit.point = FromBt(cb.point);
    hit.normal = math::Normalized(FromBt(cb.normal));
    best = hit;
  }
  swept_->Cast(origin, unit, length, radius, [&](const RaycastHit& h) {
    if (filter(*h.collider) && (!best || h.distance < best->distance)) best = h;
  });
  return best;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 centre, float radius, uint32_t layerMask, bool includeTriggers) {
  std::vector<Collider*> out;
  if (!(radius >= 0)) return out;
  // A radius of 0 is allowed and asks about a point; the probe still gets a tiny size. The
  // callback receives the caller's radius, so such a query reports distance 0 for each Bullet
  // contact.
  btSphereShape sphere(std::max(radius, 1e-4f));
  // The probe is never added to the world; it and its shape live on the stack for the length of
  // this call.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
  auto filter = [&](const Collider& c) { return QueryAccepts(c, layerMask, includeTriggers, nullptr); };
  OverlapCallback<decltype(filter)> cb(filter, includeTriggers, &probe, radius);
  bullet_->world().contactTest(&probe, cb);
  swept_->Overlap(centre, radius, [&](Collider& c, float distance) {
    if (filter(c)) cb.found.emplace_back(&c, distance);
  });
  // Colliders containing the centre all have distance 0, so ties are common; the serial settles
  // them and keeps the order repeatable.
  std::sort(cb.found.begin(), cb.found.end(), [](const auto& a, const auto& b) {
    if (a.second != b.second) return a.second < b.second;
    return a.first->physicsLink().serial < b.first->physicsLink().serial;
  });
  out.reserve(cb.found.size());
  for (auto& f : cb.found) out.push_back(f.first);
  return out;
}

}  // namespace engine
