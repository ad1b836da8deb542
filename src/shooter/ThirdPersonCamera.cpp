/*
 * Each frame LateUpdate first places the camera behind the target's shoulder and records the aim
 * ray, then casts that ray, so CastAim depends on Follow having run before it in the same update.
 * Shake reaches only the transform: the recorded ray stays steady, and so does what it strikes. A
 * shake is kept as an intensity and an end time on the game clock, so it runs out by itself and
 * nothing counts it down. Without a target the update does nothing, and the mark and the aim ray
 * keep their last values.
 */
#include "shooter/ThirdPersonCamera.h"

#include <algorithm>

#include "core/GameObject.h"
#include "core/Random.h"
#include "core/Time.h"
#include "core/World.h"
#include "physics/Collider.h"
#include "physics/PhysicsWorld.h"
#include "physics/RaycastHit.h"
#include "physics/Rigidbody.h"
#include "shooter/CharacterMotor.h"
#include "shooter/KitHooks.h"
#include "shooter/ThirdPersonInput.h"

namespace shooter {

using engine::Quaternion;
using engine::Vector3;
namespace math = engine::math;

void ThirdPersonCamera::SetTarget(CharacterMotor* motor) { Target = motor; }

ThirdPersonCamera* ThirdPersonCamera::Following(const CharacterMotor& motor) {
  for (ThirdPersonCamera* camera : motor.world().FindObjectsOfType<ThirdPersonCamera>())
    if (camera->Target.get() == &motor) return camera;
  return nullptr;
}

void ThirdPersonCamera::Shake(CharacterMotor* motor, float intensity, float duration) {
  if (!motor) return;
  if (ThirdPersonCamera* camera = Following(*motor)) camera->StartShake(intensity, duration);
}

void ThirdPersonCamera::StartShake(float intensity, float duration) {
  // Written as negated comparisons so that NaN is refused along with zero and negative values.
  if (!(duration > 0) || !(intensity > 0)) return;
  double now = engine::Time::time();
  double ends = now + duration;
  // Intensity and end are merged separately: 0.5 until second 12 joined by 0.2 until second 14
  // becomes 0.5 until second 14.
  if (shakeRemaining() > 0) {
    shakeIntensity_ = std::max(shakeIntensity_, intensity);
    shakeEnds_ = std::max(shakeEnds_, ends);
  } else {
    shakeIntensity_ = intensity;
    shakeEnds_ = ends;
  }
}

double ThirdPersonCamera::shakeRemaining() const {
  double left = shakeEnds_ - engine::Time::time();
  return left > 0 ? left : 0;
}

float ThirdPersonCamera::shakeIntensity() const { return shakeRemaining() > 0 ? shakeIntensity_ : 0.0f; }

void ThirdPersonCamera::LateUpdate() {
  CharacterMotor* motor = Target.get();
  if (!motor) return;
  Follow(*motor);
  CastAim(*motor);
}

Vector3 ThirdPersonCamera::PlaceFor(Vector3 characterPosition, float yawDegrees, float pitchDegrees) const {
  const Vector3 pivot = characterPosition + Vector3(0, PivotHeight, 0);
  const Vector3 wanted = pivot + math::Euler(pitchDegrees, yawDegrees, 0) * Vector3(ShoulderOffset, 0, -Distance);
  // A wall or roof between the character and that place: the camera comes in in front of it, as a
  // player expects, instead of showing the inside of the wall. Only the level's static geometry
  // counts, so that robots passing behind the player do not make the view jump.
  const Vector3 toward = wanted - pivot;
  const float length = glm::length(toward);
  // A NaN or very short length stops here, so the division below never meets zero.
  if (!(length > kWallMargin)) return wanted;
  const Vector3 direction = toward / length;
  const CharacterMotor* motor = Target.get();
  // Starts at the full cast length, which then stands for no wall. The cast goes a margin past the
  // wanted place, so a wall just behind the camera counts too.
  float nearest = length + kWallMargin;
  for (const engine::RaycastHit& hit :
       engine::PhysicsWorld::Of(world()).RaycastAll(pivot, direction, length + kWallMargin, engine::Layers::kDefaultRaycast,
                                                    true, engine::QueryIgnore(motor ? &motor->gameObject() : nullptr)))
    if (!hit.rigidbody()) nearest = std::min(nearest, hit.distance);
  if (nearest >= length + kWallMargin) return wanted;
  // A wall 2 m from the pivot puts the camera at 1.7 m; one closer than the margin puts it at the
  // pivot itself, not behind it.
  return pivot + direction * std::max(0.0f, nearest - kWallMargin);
}

void ThirdPersonCamera::Follow(CharacterMotor& motor) {
  Quaternion view = math::Euler(motor.aimPitch(), motor.aimYaw(), 0);
  Vector3 position = PlaceFor(motor.transform().position(), motor.aimYaw(), motor.aimPitch());
  aimOrigin_ = position;
  aimDirection_ = view * math::kForward;
  hasAim_ = true;
  float intensity = shakeIntensity();
  if (intensity > 0) {
    auto& random = world().random();
    position += Vector3(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)) *
                (intensity * ShakeAmplitude);
  }
  transform().SetPositionAndRotation(position, view);
}

void ThirdPersonCamera::CastAim(CharacterMotor& motor) {
  auto hit = engine::PhysicsWorld::Of(world()).Raycast(aimOrigin_, aimDirection_, AimRange,
                                                       engine::Layers::kDefaultRaycast, true,
                                                       engine::QueryIgnore(&motor.gameObject()));
  if (!hit) return;  // nothing under the crosshair: the mark stays as it was
  const engine::GameObject& struck = hit->collider->gameObject();
  enemyMarked_ = struck.CompareTag("Enemy") || struck.CompareTag("Head");
  // FireOnce only sets a flag, so the shot waits for the input's next update.
  if (enemyMarked_ && KitHooks::AutoShootOn(world()))
    if (ThirdPersonInput* input = motor.GetComponent<ThirdPersonInput>()) input->FireOnce();
}

}  // namespace shooter
