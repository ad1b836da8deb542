#pragma once
// Rigidbodies marked `swept`: fast small shots that move as rays, not as Bullet
// bodies (a body per shot costs Bullet about ten times a ray). They live here,
// one packed entry each, and never enter Bullet.
//
// Each fixed step, after Bullet's, a moving entry takes the velocity Bullet
// would have given it (drag, then gravity) and casts one ray from where it is
// to where that carries it, reaching further by its collider's inner radius
// (where a sphere's front would touch), against the Bullet objects its layer
// meets. The first solid hit is its contact: it stops there, gives a dynamic
// body it struck its momentum (an impulse at the hit point), and both sides
// hear OnCollisionEnter once the step's other callbacks are out. Triggers the
// ray crosses before that, or that the shot rests in, pair with it through the
// ContactTracker as a body's would (enter, stay, exit). A stopped shot stays
// where it hit until it is given a velocity or pushed. Queries see a shot as
// the sphere inside its collider.
//
// Cost: one Bullet ray test per moving shot per step, a contact test for a shot
// touching a trigger or just made; no allocation once the arrays have grown.
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Math.h"
#include "core/ObjectRef.h"
#include "physics/Collision.h"
#include "physics/RaycastHit.h"
#include "physics/detail/ContactTracker.h"

class btCollisionObject;
class btSphereShape;

namespace engine {
class Collider;
class Rigidbody;
class Transform;
enum class ForceMode : uint8_t;
}  // namespace engine

namespace engine::detail {

class BulletWorld;
struct PhysicsObject;

class SweptBodies {
 public:
  SweptBodies();
  ~SweptBodies();
  SweptBodies(const SweptBodies&) = delete;
  SweptBodies& operator=(const SweptBodies&) = delete;

  /// Takes the body in, or looks again at its colliders and place when it is in
  /// already.
  void Place(Rigidbody& body);
  /// Lets the body go (disabled, removed); no-op for a body that is not here.
  void Remove(Rigidbody& body);
  size_t count() const { return bodies_.size(); }
  /// Adds to out the bodies here that are no longer swept (or turned
  /// kinematic).
  void Unswept(std::vector<Rigidbody*>& out) const;

  /// Velocity of a body here (m/s, world).
  Vector3 Velocity(const Rigidbody& body) const;
  /// Sets it; a stopped shot flies again.
  void SetVelocity(Rigidbody& body, Vector3 metresPerSecond);
  /// Rigidbody::AddForce for a body here: changes its velocity now, a force as
  /// over one step of dt seconds.
  void Push(Rigidbody& body, Vector3 force, ForceMode mode, double dt);

  /// Moves every body by one step of dt seconds, pushes what they hit and
  /// gathers their touches. Bodies leaving the box [boundsMin, boundsMax] have
  /// their objects removed.
  void Step(BulletWorld& bullet, Vector3 gravity, double dt, Vector3 boundsMin, Vector3 boundsMax);
  /// Triggers touched in the last step, for the ContactTracker.
  const std::vector<ContactTracker::SweptTouch>& touches() const { return touches_; }
  /// Delivers the last step's hits (OnCollisionEnter on both sides); safe when
  /// receivers remove things.
  void Dispatch();

  /// Calls found(hit) for every shot's sphere met by a sphere of radius metres
  /// (0: a ray) moving along unit for up to length metres; the distance is how
  /// far it moved to meet it.
  template <class Found>
  void Cast(Vector3 origin, Vector3 unit, float length, float radius, Found&& found) const;
  /// Calls found(collider, metres from centre to the shot's surface) for every
  /// shot within radius of centre.
  template <class Found>
  void Overlap(Vector3 centre, float radius, Found&& found) const;

 private:
  struct Body {
    Vector3 position{0};   // of the transform, world metres, as the last step left it
    Vector3 velocity{0};   // m/s
    Vector3 offset{0};     // from the transform to the collider's centre, world
    float reach = 0;       // inner radius of its collider: the ray goes this far
                           // beyond the step
    float drag = -1;       // as keep was worked out for
    float keep = 1;        // share of the velocity a step keeps against drag
    uint64_t version = 0;  // transform version after this layer's last write
    Rigidbody* rigidbody = nullptr;
    Collider* collider = nullptr;  // what it strikes with; null: it flies through everything
    Transform* transform = nullptr;
    bool resting = false;  // stopped by a hit
    bool fresh = true;     // not stepped yet: it may have been made inside a trigger
    bool leaving = false;  // outside the scene bounds; its removal was asked
  };
  struct Hit {
    ObjectRef<Collider> self, other;
    Vector3 point{0}, normal{0};  // normal from other towards self
    Vector3 selfVelocity{0}, otherVelocity{0};
  };

  Body* Find(const Rigidbody& body);
  const Body* Find(const Rigidbody& body) const;
  void Move(Body& b, BulletWorld& bullet, Vector3 gravity, float dt);
  void TouchTriggersAround(Body& b, BulletWorld& bullet);
  /// b stops, pushes o if it moves, and the hit is queued; normal from other
  /// towards b.
  void Strike(Body& b, const PhysicsObject& o, Collider& other, Vector3 point, Vector3 normal, Vector3 before);
  void Deliver(Collider& receiverSide, Collider& other, const Hit& hit, bool self);

  std::vector<Body> bodies_;
  std::vector<Hit> hits_;
  std::vector<Hit> delivering_;
  std::vector<ContactTracker::SweptTouch> touches_;
  std::vector<std::pair<Collider*, float>> crossed_;  // triggers along the current ray, by fraction
  Collision collision_;                               // reused for every delivery
  std::unique_ptr<btSphereShape> probeShape_;
  std::unique_ptr<btCollisionObject> probe_;
};

// ---------------------------------------------------------------- queries

template <class Found>
void SweptBodies::Cast(Vector3 origin, Vector3 unit, float length, float radius, Found&& found) const {
  for (const Body& b : bodies_) {
    if (!b.collider) continue;
    const Vector3 centre = b.position + b.offset;
    const float r = b.reach + radius;
    // The ray against the sphere grown by the caster's; a sphere cast starting
    // inside meets nothing, as in Bullet.
    const Vector3 m = origin - centre;
    const float along = glm::dot(m, unit);
    const float c = glm::dot(m, m) - r * r;
    if (c <= 0 && radius > 0) continue;
    const float disc = along * along - c;
    if (disc < 0) continue;
    const float t = c <= 0 ? 0.0f : -along - std::sqrt(disc);
    if (t < 0 || t > length) continue;
    RaycastHit hit;
    hit.collider = b.collider;
    hit.distance = t;
    hit.normal = math::Normalized(origin + unit * t - centre);
    hit.point = centre + hit.normal * b.reach;
    found(hit);
  }
}

template <class Found>
void SweptBodies::Overlap(Vector3 centre, float radius, Found&& found) const {
  for (const Body& b : bodies_) {
    if (!b.collider) continue;
    const float d = glm::length(b.position + b.offset - centre);
    if (d <= radius + b.reach) found(*b.collider, std::max(0.0f, d - b.reach));
  }
}

}  // namespace engine::detail
