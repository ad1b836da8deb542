#pragma once
// The combat test World with the level manager, navigation and a shot recorder: fixture scenes hold a
// baked floor, the level manager with its "Player"-tagged kit character at the origin, and gun robots.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "combat/BigRobotAI.h"
#include "combat/CombatScene.h"
#include "combat/CustomDamageController.h"
#include "combat/DroneAI.h"
#include "core/Time.h"
#include "level/GameManager.h"
#include "level/LevelTypes.h"
#include "level/RangeDetectorController.h"
#include "navigation/NavMeshAgent.h"
#include "navigation/NavigationTypes.h"
#include "physics/Rigidbody.h"
#include "scene/AssetLibrary.h"
#include "scene/Prefab.h"
#include "shooter/HitReceiver.h"

namespace combattest {

/// One bullet as it left its muzzle.
struct Shot {
  double time = 0;            // game seconds of the frame that made it
  engine::Vector3 position{0};
  engine::Vector3 forward{0};
  engine::Vector3 velocity{0};  // m/s, once the impulse was applied
};

struct ShotLog {
  std::vector<Shot> shots;
};

/// On the test bullet template: records each copy into the World's ShotLog.
class ShotProbe : public engine::Component {
 protected:
  void Awake() override {
    auto& log = world().Statics<ShotLog>().shots;
    index_ = log.size();
    log.push_back({world().clock().time, transform().position(), transform().forward(), engine::Vector3(0)});
  }
  void Start() override {
    if (auto* body = GetComponent<engine::Rigidbody>()) world().Statics<ShotLog>().shots[index_].velocity = body->velocity();
  }

 private:
  size_t index_ = 0;
};

class RobotScene : public CombatScene {
 protected:
  RobotScene() {
    auto& registry = engine::TypeRegistry::Global();
    engine::RegisterNavigationTypes(registry);
    level::RegisterLevelTypes(registry);
    registry.Register<ShotProbe>("ShotProbe");
  }

  /// Loads a fixture scene and runs its first frame (set-up and the robots' Start).
  void Open(const std::string& scene) {
    Load(scene);
    Frames(1);
  }
  /// Steps frames of dt real seconds for the given real time.
  void RunFor(double seconds, double dt = 0.02) { Frames(int(seconds / dt + 0.5), dt); }
  /// Steps until done() holds (checked after each frame), at most maxSeconds; false if it never did.
  bool RunUntil(const std::function<bool()>& done, double maxSeconds, double dt = 0.02) {
    for (int i = 0, n = int(maxSeconds / dt + 0.5); i < n; ++i) {
      w.Step(dt);
      if (done()) return true;
    }
    return false;
  }

  /// Sends "OnHit" with damage to the object at path, as a player's shot does.
  void Hit(const std::string& path, float damage) {
    shooter::HitRecord hit;
    hit.damage = damage;
    hit.hitType = shooter::HitType::Rifle;
    shooter::SendHit(&At(path), hit);
  }

  engine::GameObject& Player() { return At("Level/Players/Player"); }
  /// Puts the player at a point (the kit takes it as a teleport).
  void PlacePlayer(engine::Vector3 at) { Player().transform().SetPosition(at); }
  engine::Vector3 Pos(const std::string& path) { return At(path).transform().position(); }
  engine::NavMeshAgent& Agent(const std::string& path) { return Get<engine::NavMeshAgent>(path); }

  bool& Detected() { return level::RangeDetectorController::Statics(w).playerDetected; }
  level::GameManager& Manager() {
    level::GameManager* m = level::GameManager::Statics(w).instance;
    if (!m) throw std::runtime_error("no level manager is active");
    return *m;
  }
  std::vector<Shot>& Shots() { return w.Statics<ShotLog>().shots; }
  /// A test template by name, for swapping an enemy's bullet.
  engine::Prefab Template(const std::string& name) { return engine::Prefab(engine::AssetLibrary::Of(w).Template(name)); }
  double Now() const { return w.clock().time; }
};

/// Horizontal distance in metres (agents stand on the mesh, whose height may differ a little).
inline float Flat(engine::Vector3 a, engine::Vector3 b) { return glm::length(engine::Vector2(a.x - b.x, a.z - b.z)); }
/// Angle in degrees between two directions.
inline float AngleBetween(engine::Vector3 a, engine::Vector3 b) {
  return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

}  // namespace combattest
