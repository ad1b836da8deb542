/*
 * Sets up a scene, runs it step by step and keeps a log of what its objects were told. A test
 * derives from PhysicsTest, whose constructor registers the component types before any scene data
 * can name them. Load or Build then creates the objects, Steps advances the world, and the
 * Recorder components in the scene fill up during those steps for the test to read afterwards. Obj
 * and Get hand out plain references, so a test that removes an object must hold an ObjectRef to
 * look at it later.
 */
#pragma once
// A World with the physics types registered, fixture scenes from tests/data/physics, and a behaviour
// that records the physics callbacks its object gets.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/World.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/CharacterController.h"
#include "physics/Collision.h"
#include "physics/MeshCollider.h"
#include "physics/PhysicsTypes.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"
#include "scene/AssetLibrary.h"
#include "scene/Prefab.h"
#include "scene/SceneLoader.h"
#include "scene/TypeRegistry.h"

namespace physicstest {

using namespace engine;

/// What one OnCollisionEnter said, copied out of the call.
struct HitRecord {
  // Names are copied as strings, so a record can still be read after the objects it speaks of are
  // destroyed.
  std::string collider;  // the other collider's object
  std::string struck;    // Collision::gameObject
  bool hasRigidbody = false;
  // Parallel with separations: index i is the same contact in all three lists.
  std::vector<Vector3> points, normals;
  std::vector<float> separations;
  Vector3 relativeVelocity{0};
  // Lets a test check that both sides of a contact were told in the same step.
  int step = 0;
};

// Each callback writes its log before it runs a reaction, so the event is on record even when the
// reaction destroys or switches off an object.
class Recorder : public Component {
 public:
  // Reactions scene data may ask for.
  bool DeactivateOnEnter = false;
  bool DestroyOtherOnEnter = false;

  // Trigger callbacks only; collisions are counted by hits.size().
  int enters = 0, stays = 0, exits = 0;
  std::vector<std::string> journal;  // "enter Zone", "stay Zone", "exit Zone", "hit Wall"
  std::vector<HitRecord> hits;
  std::function<void(Recorder&, Collider&)> onEnter;
  std::function<void(Recorder&, const Collision&)> onHit;

  // The hook runs first, then the other object is destroyed, then this one is switched off. With
  // both flags set, both happen.
  void OnTriggerEnter(Collider& other) override {
    ++enters;
    journal.push_back("enter " + other.gameObject().name());
    if (onEnter) onEnter(*this, other);
    if (DestroyOtherOnEnter) engine::Destroy(&other.gameObject());
    if (DeactivateOnEnter) gameObject().SetActive(false);
  }
  void OnTriggerStay(Collider& other) override {
    ++stays;
    journal.push_back("stay " + other.gameObject().name());
  }
  void OnTriggerExit(Collider& other) override {
    ++exits;
    journal.push_back("exit " + other.gameObject().name());
  }
  void OnCollisionEnter(const Collision& c) override {
    HitRecord h;
    h.collider = c.collider->gameObject().name();
    // Can differ from the collider's object: a crate whose collider sits on a child gives collider
    // "Shell" and struck "Crate".
    h.struck = c.gameObject->name();
    h.hasRigidbody = c.rigidbody != nullptr;
    for (const ContactPoint& p : c.contacts) {
      h.points.push_back(p.point);
      h.normals.push_back(p.normal);
      h.separations.push_back(p.separation);
    }
    h.relativeVelocity = c.relativeVelocity;
    h.step = int(PhysicsWorld::Of(world()).stepCount());
    hits.push_back(h);
    journal.push_back("hit " + h.collider);
    // Last, and with the live Collision rather than the copy, so a hook may act on the real
    // objects.
    if (onHit) onHit(*this, c);
  }
  // Matches whole lines: "enter Zone" does not count "enter Zone2".
  int count(const std::string& line) const { return int(std::count(journal.begin(), journal.end(), line)); }
};

// Runs once per test, as the fixture is constructed anew each time, while the registry is shared
// by the whole process.
inline void RegisterTestTypes() {
  TypeRegistry& r = TypeRegistry::Global();
  RegisterPhysicsTypes(r);
  r.Register<Recorder>("Recorder")
      .Field("DeactivateOnEnter", &Recorder::DeactivateOnEnter)
      .Field("DestroyOtherOnEnter", &Recorder::DestroyOtherOnEnter);
}

inline std::string FixturePath(const std::string& name) { return std::string(TREVANIX_TEST_DATA) + "/physics/" + name; }

inline Json ReadFixture(const std::string& name) {
  std::ifstream in(FixturePath(name));
  if (!in) throw std::runtime_error("no fixture " + name);
  return Json::parse(in);
}

class PhysicsTest : public ::testing::Test {
 protected:
  static constexpr double kStep = 0.02;  // one fixed step per frame

  PhysicsTest() {
    RegisterTestTypes();
    w.SetAssetRoot(std::string(TREVANIX_TEST_DATA) + "/physics");
  }

  /// Builds scene data and lets it wake; returns the problems found.
  BuildResult Build(const Json& scene, const std::string& file = "inline.json") {
    SceneLoader loader(w);
    BuildResult r = loader.BuildScene(scene, file);
    // The objects stay held until the whole scene has built without errors, so a refused scene is
    // not woken.
    if (r.ok()) w.ReleaseHeld(r.roots);
    return r;
  }
  /// Loads a fixture scene that must be valid.
  void Load(const std::string& fixture) {
    BuildResult r = Build(ReadFixture(fixture), fixture);
    std::string problems;
    for (auto& e : r.errors) problems += e.ToString() + "\n";
    if (!r.ok()) throw std::runtime_error("fixture " + fixture + " did not load:\n" + problems);
  }
  GameObject& Obj(std::string_view path) {
    GameObject* go = w.FindByPath(path);
    // Throws because gtest's fatal assertions work only in functions returning void. The exception
    // still fails the test.
    if (!go) throw std::runtime_error("no object " + std::string(path));
    return *go;
  }
  template <class T>
  T& Get(std::string_view path) {
    T* c = Obj(path).GetComponent<T>();
    if (!c) throw std::runtime_error("no such component on " + std::string(path));
    return *c;
  }
  Prefab Template(const std::string& name) { return Prefab(AssetLibrary::Of(w).Template(name)); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) w.Step(kStep);
  }
  PhysicsWorld& physics() { return PhysicsWorld::Of(w); }

  World w;
};

}  // namespace physicstest
