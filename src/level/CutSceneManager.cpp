/*
 * Steers its object through the children of Waypoints by index. Each Update measures the distance
 * to the current point, takes the next index when close enough, then moves and turns towards
 * whichever point is now current; after the last one a routine ends the flight.
 */
#include "level/CutSceneManager.h"

#include <glm/gtc/quaternion.hpp>

#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Time.h"
#include "core/World.h"
#include "level/GameManager.h"
#include "level/SwitchObject.h"
#include "shooter/ThirdPersonCamera.h"

namespace level {
namespace {

void SwitchPlayerCamera(engine::World& world, bool on) {
  GameManager* manager = GameManager::Statics(world).instance;
  if (manager) SwitchObjectOf(manager->PlayerCamera.get(), on);
}

// Component-wise blend, normalised; b is taken on a's side so the blend never passes through zero.
engine::Quaternion Nlerp(const engine::Quaternion& a, engine::Quaternion b, float t) {
  // Negating a quaternion keeps its rotation, so this picks the shorter way round.
  if (glm::dot(a, b) < 0) b = -b;
  engine::Quaternion q(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
  return glm::normalize(q);
}

}  // namespace

void CutSceneManager::OnEnable() { SwitchPlayerCamera(world(), false); }

void CutSceneManager::Update() {
  engine::Transform* path = Waypoints ? &Waypoints->transform() : nullptr;
  const int count = path ? path->childCount() : 0;
  engine::Transform& self = transform();
  if (pointer >= 0 && pointer < count) distance = engine::math::Distance(self.position(), path->GetChild(pointer)->position());
  if (distance <= kReachDistance) {
    ++pointer;
    // Past the last point distance is not measured again and stays within reach, so pointer keeps
    // rising each frame; testing for equality starts the routine only once.
    if (pointer == count) StartCoroutine(StopNow());
  }
  if (pointer >= 0 && pointer < count) {
    self.Translate(self.forward() * Speed);
    // At time scale 1 a Speed of 0.1 gives 0.5, half the remaining turn each frame; at time scale
    // 0 the turning stops.
    const float t = engine::math::Clamp01(float(engine::Time::timeScale()) * Speed * 5);
    self.SetRotation(Nlerp(self.rotation(), path->GetChild(pointer)->rotation(), t));
  }
}

engine::Routine CutSceneManager::StopNow() {
  co_await engine::WaitSeconds(1);
  engine::Log::Info("Stopped");
  SwitchPlayerCamera(world(), true);
  gameObject().SetActive(false);
}

}  // namespace level
