#pragma once
// Behaviours that the scene fixtures name, and a journal of what they were told, in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Log.h"
#include "core/World.h"
#include "routine/Routine.h"
#include "scene/Event.h"
#include "scene/Prefab.h"
#include "scene/SceneLoader.h"
#include "scene/TypeRegistry.h"

namespace scenetest {

using namespace engine;

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> lines;
  return lines;
}
inline void Note(std::string line) { Journal().push_back(std::move(line)); }
inline int Noted(const std::string& line) { return int(std::count(Journal().begin(), Journal().end(), line)); }
/// Position of a line in the journal; -1 when absent.
inline int IndexOf(const std::string& line) {
  auto it = std::find(Journal().begin(), Journal().end(), line);
  return it == Journal().end() ? -1 : int(it - Journal().begin());
}

enum class Mode { Idle, Chase, Flee = 7 };

}  // namespace scenetest

namespace engine {
template <>
struct EnumNames<scenetest::Mode> {
  static constexpr std::pair<const char*, scenetest::Mode> values[] = {
      {"Idle", scenetest::Mode::Idle}, {"Chase", scenetest::Mode::Chase}, {"Flee", scenetest::Mode::Flee}};
};
}  // namespace engine

namespace scenetest {

using namespace engine;

struct Wave {
  int Count = 1;
  float Delay = 0;
  ObjectRef<GameObject> Spawn;
};

/// Records its lifecycle and bound calls in the journal; holds one field of each kind.
class Probe : public Component {
 public:
  int Value = 0;
  float Speed = 1;
  std::string Label;
  bool Flag = false;
  int Count = 0;
  uint8_t Small = 0;
  uint64_t Big = 0;
  int64_t Signed = 0;
  Vector3 Offset{0};
  Quaternion Turn{1, 0, 0, 0};
  Color Tint = Color::White();
  Mode State = Mode::Idle;
  ObjectRef<GameObject> Target;
  ObjectRef<Probe> Peer;
  std::vector<int> Numbers;
  std::vector<Wave> Waves;
  bool Ticks = false;  // runs a routine from Start that counts frames

  int updates = 0;
  int ticks = 0;

  void Record(const std::string& s) { Note(Name() + " Record " + s); }
  void Ping() { Note(Name() + " Ping"); }
  void SetFlag(bool b) {
    Flag = b;
    Note(Name() + " SetFlag " + (b ? "true" : "false"));
  }
  void SetCount(int n) {
    Count = n;
    Note(Name() + " SetCount " + std::to_string(n));
  }
  void SetSpeed(float f) { Speed = f; }

 protected:
  void Awake() override { Note(Name() + " Awake"); }
  void OnEnable() override { Note(Name() + " OnEnable"); }
  void Start() override {
    Note(Name() + " Start");
    if (Ticks) StartCoroutine(Tick());
  }
  void Update() override {
    if (updates++ == 0) Note(Name() + " Update");
  }
  void OnDisable() override { Note(Name() + " OnDisable"); }
  void OnDestroy() override { Note(Name() + " OnDestroy"); }

 private:
  std::string Name() const { return gameObject().name(); }
  Routine Tick() {
    for (;;) {
      ++ticks;
      co_await NextFrame();
    }
  }
};

/// A clickable widget stand-in: a scene-bound call list.
class TestButton : public Component {
 public:
  ActionList onClick;
};

/// A toggle stand-in: its list passes the new value on.
class TestToggle : public Component {
 public:
  Event<bool> onValueChanged;
  Event<int> onCount;
};

/// Holds a template to copy at run time; copies one in each Update while SpawnEachUpdate is set.
class TestSpawner : public Component {
 public:
  Prefab Template;
  bool SpawnEachUpdate = false;
  std::vector<GameObject*> spawned;

 protected:
  void Update() override {
    if (SpawnEachUpdate) spawned.push_back(Instantiate(Template, Vector3(0), math::Identity()));
  }
};

/// Counts scene loads in the World's statics, which outlive every scene.
struct LoadCount {
  int awakes = 0;
};
class StaticCounter : public Component {
 public:
 protected:
  void Awake() override { Note(gameObject().name() + " sees " + std::to_string(++world().Statics<LoadCount>().awakes)); }
};

inline void RegisterSceneTestTypes(TypeRegistry& r = TypeRegistry::Global()) {
  r.RegisterStruct<Wave>("Wave")
      .Field("Count", &Wave::Count)
      .Field("Delay", &Wave::Delay)
      .Field("Spawn", &Wave::Spawn)
      .Validate([](const Wave& w, Validator& v) {
        if (w.Count <= 0) v.Error("Count", "a wave has at least one enemy");
      });
  r.Register<Probe>("Probe")
      .Field("Value", &Probe::Value)
      .Field("Speed", &Probe::Speed)
      .Field("Label", &Probe::Label)
      .Field("Flag", &Probe::Flag)
      .Field("Count", &Probe::Count)
      .Field("Small", &Probe::Small)
      .Field("Big", &Probe::Big)
      .Field("Signed", &Probe::Signed)
      .Field("Offset", &Probe::Offset)
      .Field("Turn", &Probe::Turn)
      .Field("Tint", &Probe::Tint)
      .Field("State", &Probe::State)
      .Field("Target", &Probe::Target)
      .Field("Peer", &Probe::Peer)
      .Field("Numbers", &Probe::Numbers)
      .Field("Waves", &Probe::Waves)
      .Field("Ticks", &Probe::Ticks)
      .Method("Record", &Probe::Record)
      .Method("Ping", &Probe::Ping)
      .Method("SetFlag", &Probe::SetFlag)
      .Method("SetCount", &Probe::SetCount)
      .Method("SetSpeed", &Probe::SetSpeed)
      .Validate([](const Probe& p, Validator& v) {
        if (p.Speed < 0) v.Error("Speed", "must not be below 0");
      });
  r.Register<TestButton>("TestButton").Field("onClick", &TestButton::onClick);
  r.Register<TestToggle>("TestToggle")
      .Field("onValueChanged", &TestToggle::onValueChanged)
      .Field("onCount", &TestToggle::onCount);
  r.Register<TestSpawner>("TestSpawner")
      .Field("Template", &TestSpawner::Template)
      .Field("SpawnEachUpdate", &TestSpawner::SpawnEachUpdate)
      .Validate([](const TestSpawner& s, Validator& v) {
        if (!s.Template) v.Error("Template", "a template is needed");
      });
  r.Register<StaticCounter>("StaticCounter");
}

inline std::string FixtureAssets() { return std::string(TREVANIX_TEST_DATA) + "/scene/assets"; }

/// A World of its own over the scene fixtures, with the journal emptied and the log captured.
class SceneTest : public ::testing::Test {
 protected:
  SceneTest() {
    RegisterSceneTestTypes();
    Journal().clear();
    world.SetAssetRoot(FixtureAssets());
    Log::SetConsole(false);  // the errors asked for are read from the capture, not the console
  }
  ~SceneTest() override {
    Log::SetConsole(true);
    Journal().clear();
  }

  /// Builds scene json given inline and releases it; fails the test on any load error.
  std::vector<GameObject*> Load(const Json& scene) {
    BuildResult r = SceneLoader(world).BuildScene(scene, "inline.json");
    for (auto& e : r.errors) ADD_FAILURE() << e.ToString();
    world.ReleaseHeld(r.roots);
    return r.roots;
  }
  /// Errors of building inline scene json (nothing is kept).
  std::vector<LoadError> Errors(const Json& scene) {
    BuildResult r = SceneLoader(world).BuildScene(scene, "inline.json");
    if (r.ok()) world.DiscardHeld(r.roots);
    return r.errors;
  }
  template <class T>
  T* Get(std::string_view path) {
    GameObject* go = world.FindByPath(path);
    return go ? go->GetComponent<T>() : nullptr;
  }

  World world;
  LogCapture log;
};

}  // namespace scenetest
