#pragma once
// A body moved by the physics simulation (or, kinematic, by its transform). Its colliders are those on
// its object and on children without a Rigidbody of their own. The Bullet body exists from OnEnable
// to OnDisable, so a freshly instantiated bullet can take its impulse in the same call.
#include <cstdint>

#include "core/Component.h"
#include "core/Math.h"

namespace engine {

class PhysicsWorld;
namespace detail {
struct PhysicsObject;
class SweptBodies;
}  // namespace detail

enum class ForceMode : uint8_t {
  Force,          // N, spread over the next step (uses mass)
  Acceleration,   // m/s², spread over the next step (ignores mass)
  Impulse,        // N·s, at once (uses mass)
  VelocityChange  // m/s, at once (ignores mass)
};

enum class CollisionDetectionMode : uint8_t {
  Discrete,
  Continuous,            // swept sphere: fast small bodies (bullets) do not pass thin walls
  ContinuousDynamic,     // same as Continuous
  ContinuousSpeculative  // same as Continuous
};

class Rigidbody : public Component {
 public:
  float mass = 1;                // kg [Limit: > 0 unless kinematic]
  float drag = 0;                // linear damping, 1/s [Limit: >= 0]
  float angularDrag = 0.05f;     // angular damping, 1/s [Limit: >= 0]
  bool useGravity = true;
  bool isKinematic = false;      // moved by its transform only; pushes dynamic bodies
  bool freezeRotation = false;
  CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
  /// Moves as a ray cast each fixed step instead of a simulated body: for fast small shots. It stops at
  /// the first solid thing it meets and hears that as OnCollisionEnter; it does not turn.
  bool swept = false;

  /// Linear velocity in m/s (world).
  Vector3 velocity() const;
  void SetVelocity(Vector3 metresPerSecond);
  /// Angular velocity in rad/s (world).
  Vector3 angularVelocity() const;
  void SetAngularVelocity(Vector3 radiansPerSecond);
  /// Pushes the body at its centre of mass; world space, units by mode. Kinematic bodies ignore it.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  /// Turns the body; world space, N·m (Force), N·m·s (Impulse), rad/s² or rad/s for the others.
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  /// Pushes away from centre (moved down by upwardsModifier metres for the direction only), scaled
  /// by 1 - distance / radius; nothing beyond radius metres; radius 0 pushes at full force anywhere.
  void AddExplosionForce(float explosionForce, Vector3 centre, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);
  /// World position of the centre of mass (metres).
  Vector3 worldCenterOfMass() const;
  /// True while the simulation has put the body to sleep.
  bool IsSleeping() const;
  void WakeUp();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class detail::SweptBodies;
  detail::PhysicsObject* body_ = nullptr;
  int sweptSlot_ = -1;          // its entry among the swept bodies; -1 when it is not one
  Vector3 velocity_{0};         // kept while there is no Bullet body
  Vector3 angularVelocity_{0};
  bool offline_ = false;        // between OnDisable and the next OnEnable
  // Settings as last given to Bullet, so writes to the public fields are noticed.
  float builtMass_ = -1, builtDrag_ = -1, builtAngularDrag_ = -1;
  bool builtGravity_ = true, builtKinematic_ = false, builtFreeze_ = false;
  CollisionDetectionMode builtMode_ = CollisionDetectionMode::Discrete;
};

}  // namespace engine
