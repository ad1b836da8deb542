#pragma once
// The robots' test World for the other enemies: the same level manager and player, plus a record of the
// order in which log lines and hits arrive (the blasts write their line before any damage).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/RobotScene.h"
#include "core/Log.h"
#include "shooter/CharacterHealth.h"

namespace combattest {

/// Log lines ("log:TEXT") and hits ("hit:OBJECT") in the order they came.
struct EventOrder {
  std::vector<std::string> events;
};

/// Records each hit its object receives into the World's EventOrder.
class OrderProbe : public engine::Component, public shooter::HitReceiver {
 public:
  void OnHit(const shooter::HitRecord&) override { world().Statics<EventOrder>().events.push_back("hit:" + gameObject().name()); }
};

class EnemyScene : public RobotScene {
 protected:
  EnemyScene() {
    engine::TypeRegistry::Global().Register<OrderProbe>("OrderProbe");
    engine::World* world = &w;
    sink_ = engine::Log::AddSink([world](const engine::LogEntry& e) {
      if (e.message == "Tha") world->Statics<EventOrder>().events.push_back("log:" + e.message);
    });
  }
  ~EnemyScene() override { engine::Log::RemoveSink(sink_); }

  std::vector<std::string>& Events() { return w.Statics<EventOrder>().events; }
  int CountEvents(const std::string& e) { return int(std::count(Events().begin(), Events().end(), e)); }

  /// Live root objects of that name (copies of a template are roots named after it).
  std::vector<engine::GameObject*> RootsNamed(const std::string& name) {
    std::vector<engine::GameObject*> out;
    for (engine::GameObject* root : w.roots())
      if (root->name() == name && !root->destroyRequested()) out.push_back(root);
    return out;
  }
  /// Whether the object at path is still there (not removed, not on its way out).
  bool Exists(const std::string& path) {
    engine::GameObject* go = w.FindByPath(path);
    return go && !go->destroyRequested();
  }
  /// Real seconds stepped while the time scale stays at scale (frames of dt real seconds).
  void RunAtScale(double scale, double seconds, double dt = 0.02) {
    for (int i = 0, n = int(seconds / dt + 0.5); i < n; ++i) {
      engine::Time::SetTimeScale(scale);
      w.Step(dt);
    }
  }
  /// Hits from the player's side: damage only.
  void HitObject(engine::GameObject& go, float damage) {
    shooter::HitRecord hit;
    hit.damage = damage;
    hit.hitType = shooter::HitType::Rifle;
    shooter::SendHit(&go, hit);
  }
  float PlayerHealth() { return Get<shooter::CharacterHealth>("Level/Players/Player").health(); }

 private:
  int sink_ = 0;
};

}  // namespace combattest
