/*
 * Flies its object along the path and hands the view over at both ends. Enabling switches the
 * player's camera off; each Update copies the path and the object's pose into plain values, lets
 * FlightStep advance them and writes them back. The step that takes the last point starts StopNow,
 * which restores the camera.
 */
#include "level/CutSceneManager.h"

#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Time.h"
#include "core/World.h"
#include "level/GameManager.h"
#include "level/SwitchObject.h"
#include "shooter/ThirdPersonCamera.h"

namespace level {
namespace {

// Does nothing when no level manager is active.
void SwitchPlayerCamera(engine::World& world, bool on) {
  GameManager* manager = GameManager::Statics(world).instance;
  if (manager) SwitchObjectOf(manager->PlayerCamera.get(), on);
}

}  // namespace

void CutSceneManager::OnEnable() { SwitchPlayerCamera(world(), false); }

void CutSceneManager::Update() {
  engine::Transform* path = Waypoints ? &Waypoints->transform() : nullptr;
  const int count = path ? path->childCount() : 0;
  // The points are read every frame: a path may move while it is flown.
  points_.clear();
  for (int i = 0; i < count; ++i) points_.push_back({path->GetChild(i)->position(), path->GetChild(i)->rotation()});
  engine::Transform& self = transform();
  FlightState state{{self.position(), self.rotation()}, pointer, distance};
  const bool ended = FlightStep(state, points_, Speed, float(engine::Time::timeScale()));
  pointer = state.pointer;
  distance = state.distance;
  self.SetPosition(state.self.position);
  self.SetRotation(state.self.rotation);
  // FlightStep reports the end in one frame only, so StopNow starts once although Update keeps
  // running during its wait.
  if (ended) StartCoroutine(StopNow());
}

engine::Routine CutSceneManager::StopNow() {
  co_await engine::WaitSeconds(1);
  engine::Log::Info("Stopped");
  SwitchPlayerCamera(world(), true);
  gameObject().SetActive(false);
}

}  // namespace level
