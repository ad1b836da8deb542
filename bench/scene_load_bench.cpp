// Cost of scene data: loading a generated scene of 2,000 objects (three levels deep, every object with one
// or two registered components holding a few fields and a reference) from its file, against parsing the
// same file alone and against building the same objects by hand in code; and copying a 5-object template
// at run time, against making the same five objects by hand.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "core/World.h"
#include "scene/AssetLibrary.h"
#include "scene/Prefab.h"
#include "scene/SceneLoader.h"
#include "scene/SceneManager.h"
#include "scene/TypeRegistry.h"

using namespace engine;
using Json = nlohmann::json;

namespace {

constexpr int kRoots = 40;
constexpr int kChildren = 7;
constexpr int kGrandchildren = 6;  // 40 × (1 + 7 + 7 × 6) = 2,000 objects

class BenchMover : public Component {
 public:
  float Speed = 1;
  int Count = 0;
  std::string Label;
  ObjectRef<GameObject> Target;
};

class BenchLink : public Component {
 public:
  Vector3 Offset{0};
  bool Armed = false;
  ObjectRef<BenchMover> Other;
};

// The loader finds the members by these strings, so they must match the type and field names Entry
// writes. The Assets constructor calls this before it writes the files; the hand-built benchmarks
// set the members directly and never call it.
void RegisterBenchTypes() {
  auto& r = TypeRegistry::Global();
  r.Register<BenchMover>("BenchMover")
      .Field("Speed", &BenchMover::Speed)
      .Field("Count", &BenchMover::Count)
      .Field("Label", &BenchMover::Label)
      .Field("Target", &BenchMover::Target);
  r.Register<BenchLink>("BenchLink")
      .Field("Offset", &BenchLink::Offset)
      .Field("Armed", &BenchLink::Armed)
      .Field("Other", &BenchLink::Other);
}

// One object's JSON, its field values and position worked out from its number so that HandBuild
// can repeat them: i = 12 gives Speed 6.5, Count 12, Label obj12, Offset (0, 1, -2), Armed true
// and position (2, 0, 1). A formula changed here must change in HandBuild too, or the two no
// longer compare like work.
Json Entry(const std::string& name, int i, const std::string& target, const std::string& other) {
  Json comps = Json::array();
  comps.push_back({{"type", "BenchMover"},
                   {"fields", {{"Speed", 1.5 + i % 7}, {"Count", i}, {"Label", "obj" + std::to_string(i)}, {"Target", target}}}});
  // Half of the scene's objects get this second component; in the template, numbers 0, 2 and 4 do.
  if (i % 2 == 0)
    comps.push_back({{"type", "BenchLink"},
                     {"fields", {{"Offset", {i % 3, 1, -(i % 5)}}, {"Armed", i % 4 == 0}, {"Other", other}}}});
  return {{"name", name}, {"position", {i % 10, 0, i / 10}}, {"components", comps}};
}

Json GeneratedScene() {
  Json roots = Json::array();
  int i = 0;
  for (int r = 0; r < kRoots; ++r) {
    std::string rp = "Root" + std::to_string(r);
    // The previous root, wrapping round: Root5 names Root4, and Root0 names Root39, which comes
    // later in the file, so the load also has forward references to settle. Adding kRoots keeps
    // the left side of % from going negative.
    std::string prev = "Root" + std::to_string((r + kRoots - 1) % kRoots);
    Json root = Entry(rp, i++, prev, prev);
    for (int c = 0; c < kChildren; ++c) {
      std::string cn = "Child" + std::to_string(c);
      std::string cp = rp + "/" + cn;
      Json child = Entry(cn, i++, rp, rp);
      for (int g = 0; g < kGrandchildren; ++g) {
        std::string gn = "Leaf" + std::to_string(g);
        // "children" starts as null and becomes an array on the first push_back. A leaf's Other
        // crosses into another root's tree: those under Root1/Child3 name Root0/Child3.
        child["children"].push_back(Entry(gn, i++, cp, prev + "/" + cn));
      }
      root["children"].push_back(child);
    }
    roots.push_back(root);
  }
  return {{"objects", roots}};
}

// Numbers the arms 1 and 2 and the tips 3 and 4, as BM_HandBuiltFive does, so matching objects
// carry the same values on both sides.
Json FiveObjectTemplate() {
  Json root = Entry("Five", 0, "Arm0", "Arm0/Tip");
  for (int a = 0; a < 2; ++a) {
    std::string arm = "Arm" + std::to_string(a);
    Json e = Entry(arm, a + 1, ".", ".");
    e["children"].push_back(Entry("Tip", a + 3, arm, arm));
    root["children"].push_back(e);
  }
  return root;  // Five, Arm0, Arm0/Tip, Arm1, Arm1/Tip
}

/// An asset folder of its own, written once, for the run.
struct Assets {
  std::filesystem::path root;
  Assets() {
    RegisterBenchTypes();
    Log::SetConsoleQuietInfo(true);
    // The process id keeps two runs at once from sharing a folder, which matters because the
    // destructor deletes the whole of it.
    root = std::filesystem::temp_directory_path() / ("trevanix-scene-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "templates");
    std::ofstream(root / "scenes/Generated.json") << GeneratedScene().dump(1);
    std::ofstream(root / "templates/Five.json") << FiveObjectTemplate().dump(1);
  }
  ~Assets() { std::filesystem::remove_all(root); }
  std::string scene() const { return (root / "scenes/Generated.json").string(); }
};

// Built on the first call, which the benchmarks that read files make before their timed loops, so
// writing the files is not measured; removed at program exit.
const Assets& Folder() {
  static Assets assets;
  return assets;
}

void BM_SceneLoadFromFile(benchmark::State& state) {
  const Assets& a = Folder();
  World world;
  world.SetAssetRoot(a.root.string());
  size_t objects = 0;
  for (auto _ : state) {
    BuildResult r = SceneLoader(world).BuildSceneFile(a.scene());
    if (!r.ok()) {
      state.SkipWithError(r.errors.front().ToString().c_str());
      return;
    }
    world.ReleaseHeld(r.roots);
    // Only the build and ReleaseHeld are timed. The count has to be taken before the removal, and
    // without the removal each pass would add another 2,000 objects to the world.
    state.PauseTiming();
    objects = world.objectCount();
    world.RemoveSceneObjects();
    state.ResumeTiming();
  }
  state.counters["objects"] = double(objects);
  // The library multiplies the count by the iterations and divides by the time: 2,000 objects at 4
  // ms a load reads as 500,000 per second.
  state.counters["objects/s"] = benchmark::Counter(double(objects), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SceneLoadFromFile)->Unit(benchmark::kMillisecond);

// What the game does: the loaded scene replaces the previous copy of itself, whose removal counts too.
void BM_SceneReplace(benchmark::State& state) {
  const Assets& a = Folder();
  World world;
  world.SetAssetRoot(a.root.string());
  SceneManager& scenes = SceneManager::Of(world);
  for (auto _ : state)
    if (!scenes.LoadSceneNow("Generated")) {
      state.SkipWithError("load failed");
      return;
    }
}
BENCHMARK(BM_SceneReplace)->Unit(benchmark::kMillisecond);

// Baseline: reading and parsing the file, with no object made.
void BM_ParseOnly(benchmark::State& state) {
  const Assets& a = Folder();
  for (auto _ : state) {
    LoadError error;
    auto json = AssetLibrary::ReadJson(a.scene(), &error);
    benchmark::DoNotOptimize(json);
  }
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);

// Baseline: the same objects and values made in code, references set from pointers at hand.
void HandBuild(GameObject& go, int i, GameObject* target) {
  auto* m = go.AddComponent<BenchMover>();
  m->Speed = 1.5f + static_cast<float>(i % 7);
  m->Count = i;
  m->Label = "obj" + std::to_string(i);
  m->Target = target;
  if (i % 2 == 0) {
    auto* l = go.AddComponent<BenchLink>();
    l->Offset = Vector3(i % 3, 1, -(i % 5));
    l->Armed = i % 4 == 0;
    // The target must already have its BenchMover, so callers build an object before those that
    // point to it.
    l->Other = target ? target->GetComponent<BenchMover>() : nullptr;
  }
  go.transform().SetLocalPosition(Vector3(i % 10, 0, i / 10));
}

// Walks roots, children and leaves in GeneratedScene's order, so number i stands for the same
// object in both.
void BM_HandBuilt(benchmark::State& state) {
  World world;
  for (auto _ : state) {
    int i = 0;
    // Root0 gets no target, as Root39 does not exist yet here. Starting each pass at null also
    // keeps out a pointer to a root removed after the pass before.
    GameObject* prev = nullptr;
    for (int r = 0; r < kRoots; ++r) {
      GameObject& root = world.CreateObject("Root" + std::to_string(r));
      HandBuild(root, i++, prev);
      for (int c = 0; c < kChildren; ++c) {
        GameObject& child = world.CreateObject("Child" + std::to_string(c), &root.transform());
        HandBuild(child, i++, &root);
        for (int g = 0; g < kGrandchildren; ++g)
          HandBuild(world.CreateObject("Leaf" + std::to_string(g), &child.transform()), i++, &child);
      }
      prev = &root;
    }
    state.PauseTiming();
    world.RemoveSceneObjects();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HandBuilt)->Unit(benchmark::kMillisecond);

// Pausing the timer has a cost of its own that would weigh heavily on a copy taking microseconds,
// so it is done once in 256 copies; that also holds the world to about 1,280 objects.
constexpr int kBatch = 256;  // copies made between clean-ups

void BM_InstantiateFive(benchmark::State& state) {
  const Assets& a = Folder();
  World world;
  world.SetAssetRoot(a.root.string());
  Prefab five(AssetLibrary::Of(world).Template("Five"));
  // A trial copy outside the timing shows that the template builds, so the loop makes no check. It
  // stays in the world until the first clean-up and is not counted in made.
  if (!Instantiate(five)) {
    state.SkipWithError("the template does not build");
    return;
  }
  int made = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Instantiate(five, Vector3(1, 0, 0), math::Identity()));
    if (++made == kBatch) {
      state.PauseTiming();
      world.RemoveSceneObjects();
      made = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_InstantiateFive)->Unit(benchmark::kMicrosecond);

void BM_HandBuiltFive(benchmark::State& state) {
  World world;
  int made = 0;
  for (auto _ : state) {
    GameObject& root = world.CreateObject("Five");
    HandBuild(root, 0, nullptr);
    for (int arm = 0; arm < 2; ++arm) {
      GameObject& e = world.CreateObject("Arm" + std::to_string(arm), &root.transform());
      HandBuild(e, arm + 1, &root);
      HandBuild(world.CreateObject("Tip", &e.transform()), arm + 3, &e);
    }
    // HandBuild left the root at (0, 0, 0); this matches the position BM_InstantiateFive hands to
    // Instantiate.
    root.transform().SetPosition(Vector3(1, 0, 0));
    if (++made == kBatch) {
      state.PauseTiming();
      world.RemoveSceneObjects();
      made = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_HandBuiltFive)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
