#pragma once
// The physics of one World, over Bullet: maps colliders and rigidbodies to Bullet objects and back,
// steps them on every fixed step (after FixedUpdate), writes dynamic bodies' poses back to their
// transforms, and then dispatches trigger and contact callbacks (never from inside Bullet).
//
// Transforms written by code reach Bullet before the next step (a dynamic body is teleported, a
// kinematic one is moved, a static collider becomes kinematic-like), and so do writes to the
// components' fields and re-parenting. Queries see the colliders as of the last step, except that
// enabling, disabling and removal take effect at once; SyncTransforms() pushes pending writes
// earlier when a caller needs it. A rigidbody's colliders keep the places they had under it when it
// was built: moving a child collider relative to its body needs the collider re-enabled.
//
// Layers: a rigidbody's colliders collide by the layer of the rigidbody's object; queries use each
// collider's own object's layer.
//
// Callbacks, after each step: exits, then enters, stays and collision enters, each kind in the
// order of its pair of colliders, to the enabled behaviours of the collider's object and of its
// rigidbody's object. A trigger pairs with anything that moves (dynamic, kinematic, moved by its
// transform, a controller), also while it sleeps; solid pairs need a dynamic body. A side told of
// an enter is told of the exit, also when the other collider is switched off, deactivated or
// removed (then at once, from inside that call). A receiver switched off or an object removed during
// the dispatch hears nothing more; a side not yet told of an enter when the touch ended hears neither.
//
// Continuous detection clamps a fast body's motion at the time of impact (Bullet's predictive
// contacts are off, they let angled shots slide past a wall's edge): a bullet stops where it hit, and
// a second look where the step left it reports the hit after that same step. Swept rigidbodies
// (Rigidbody::swept, see detail/SweptBodies.h) are no Bullet bodies: they move as rays after
// Bullet's step, and their hits are dispatched after the other callbacks of that step.
//
// Cost: one Bullet step, plus a pass over the simulated objects before and after it and one over the
// contact manifolds; queries cost a Bullet broadphase walk each.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "core/Math.h"
#include "core/ObjectRef.h"
#include "core/WorldSystem.h"
#include "physics/Layers.h"
#include "physics/QueryIgnore.h"
#include "physics/RaycastHit.h"

namespace engine {

class World;
class Collider;
class Rigidbody;
class CharacterController;
namespace detail {
struct PhysicsObject;
class BulletWorld;
class ContactTracker;
class SweptBodies;
}  // namespace detail

class PhysicsWorld : public WorldSystem {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The physics of a World, made on first use.
  static PhysicsWorld& Of(World& world);

  // ---- settings
  /// Gravity in m/s²; (0, -9.81, 0) at start.
  Vector3 gravity() const;
  void SetGravity(Vector3 metresPerSecondSquared);
  /// Dynamic bodies that leave this box (world metres) have their objects removed; ±2000 m at start.
  void SetSceneBounds(Vector3 min, Vector3 max);
  Vector3 sceneBoundsMin() const { return boundsMin_; }
  Vector3 sceneBoundsMax() const { return boundsMax_; }
  /// Makes two layers (0..31) pass through each other (or collide again); triggers included.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  /// True when objects on the two layers collide.
  bool LayersCollide(int layerA, int layerB) const;

  // ---- queries (colliders that are disabled, on inactive objects or being removed are skipped)
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  /// Closest hit along a ray of up to maxDistance metres (direction need not be unit).
  std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                                    uint32_t layerMask = Layers::kDefaultRaycast, bool ignoreTriggers = true,
                                    const QueryIgnore& ignore = {});
  /// Every collider along the ray, one hit each (its nearest), nearest first.
  std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                                     uint32_t layerMask = Layers::kDefaultRaycast, bool ignoreTriggers = true,
                                     const QueryIgnore& ignore = {});
  /// Closest hit of a sphere of radius metres swept along the direction; colliders it starts in are skipped.
  std::optional<RaycastHit> SphereCast(Vector3 origin, float radius, Vector3 direction,
                                       float maxDistance = kInfinity, uint32_t layerMask = Layers::kDefaultRaycast,
                                       bool ignoreTriggers = true, const QueryIgnore& ignore = {});
  /// Every collider touching the sphere, one entry each, ordered by distance from the centre to the
  /// collider's surface (0 inside), then by the order the colliders were first enabled.
  std::vector<Collider*> OverlapSphere(Vector3 centre, float radius, uint32_t layerMask = Layers::kAll,
                                       bool includeTriggers = true);

  // ---- frame
  /// Pushes transform and field changes to Bullet now (done before every step).
  void SyncTransforms();
  /// Number of Bullet collision objects alive (bodies, static and trigger colliders, controllers).
  size_t objectCount() const { return objects_.size(); }
  /// Number of rigidbodies moved as rays (Rigidbody::swept), kept outside Bullet.
  size_t sweptCount() const;
  /// Physics steps taken so far.
  uint64_t stepCount() const { return steps_; }

  void OnFixedStep(double dt) override;
  void OnComponentRemoved(Component& component) override;

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class CharacterController;
  friend class detail::ContactTracker;
  friend class detail::SweptBodies;

  // Placement of colliders and bodies in Bullet; every change goes through these.
  static bool Live(const Collider& c);
  static bool Live(const Rigidbody& rb);
  /// The nearest live Rigidbody on the collider's object or a parent; null for controllers.
  static Rigidbody* AttachedBody(const Collider& c);
  static bool QueryAccepts(const Collider& c, uint32_t layerMask, bool includeTriggers, const QueryIgnore* ignore);
  void ColliderEnabled(Collider& c);
  void ColliderDisabled(Collider& c);
  void RigidbodyEnabled(Rigidbody& rb);
  void RigidbodyDisabled(Rigidbody& rb);
  void PlaceCollider(Collider& c, bool force = false);
  void Unplace(Collider& c);
  void RebuildBody(Rigidbody& rb, bool force = false);
  void DestroyBody(Rigidbody& rb);
  void ReplaceAttached(Rigidbody& rb);
  void CreatePart(Collider& c, Rigidbody* follows);
  void DestroyObject(detail::PhysicsObject* object);
  void ApplySettings(Rigidbody& rb, bool force = false);
  void Readd(detail::PhysicsObject& object);
  void WriteBack();
  uint32_t NextSerial() { return ++serials_; }
  detail::SweptBodies& swept() { return *swept_; }
  /// A collider going: the swept body it may belong to strikes with another.
  void SweptColliderGone(Collider& c);
  /// Bodies whose `swept` (or isKinematic) was written move between Bullet and the swept bodies.
  void SweptSwitches();

  World& world_;
  std::unique_ptr<detail::BulletWorld> bullet_;
  std::unique_ptr<detail::ContactTracker> contacts_;
  std::unique_ptr<detail::SweptBodies> swept_;
  std::vector<std::unique_ptr<detail::PhysicsObject>> objects_;
  std::vector<ObjectRef<Collider>> shapeless_;  // live, but nothing to simulate yet (an empty mesh)
  uint32_t ignoreMatrix_[Layers::kCount] = {};  // bit b of row a: layers a and b pass through each other
  Vector3 boundsMin_{-2000};
  Vector3 boundsMax_{2000};
  uint32_t serials_ = 0;
  uint64_t steps_ = 0;
};

}  // namespace engine
