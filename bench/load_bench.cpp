// Loading the frozen second chapter's gameplay scene (all its levels, built inactive), as the game
// loads it from the menu, with its enemies as they are and with four times as many: a copy of the
// frozen levels in a scratch folder whose level templates hold three more of every enemy, each beside
// the one it copies. The load's checks must stay linear in the enemies for the second to cost about
// as much more as the objects it adds.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Services.h"
#include "app/Types.h"
#include "core/Log.h"
#include "core/World.h"
#include "scene/SceneManager.h"
#include "scene/TypeRegistry.h"

namespace fs = std::filesystem;

namespace {

const fs::path kFrozen = fs::path(TREVANIX_ASSETS) / ".." / "bench" / "fixtures" / "levels";
constexpr const char* kScene = "GameplayChapter02";

// Three more of every enemy under a level template's tree, named apart and set a little aside.
int Multiply(nlohmann::json& node) {
  static const std::set<std::string> enemies = {"Drone", "BigRobot", "InvisibleGunner", "SuicideBomber", "Turret"};
  int added = 0;
  if (!node.contains("children")) return 0;
  nlohmann::json& children = node["children"];
  const size_t count = children.size();
  for (size_t i = 0; i < count; ++i) {
    added += Multiply(children[i]);
    // A copy of the entry, not a reference into the list the copies go onto.
    const nlohmann::json child = children[i];
    if (!child.is_object() || !child.contains("template") || !enemies.count(child["template"].get<std::string>())) continue;
    for (int k = 1; k <= 3; ++k) {
      nlohmann::json copy = child;
      copy["name"] = child.value("name", child["template"].get<std::string>()) + " copy " + std::to_string(k);
      if (copy.contains("position") && copy["position"].is_array() && copy["position"].size() == 3)
        copy["position"][0] = copy["position"][0].get<double>() + 1.5 * k;
      children.push_back(copy);
      ++added;
    }
  }
  return added;
}

// The enemies a checkpoint's group counts towards its kill count, under a node.
int Counted(const nlohmann::json& node) {
  static const std::set<std::string> counted = {"Drone", "BigRobot", "InvisibleGunner", "ControlCore"};
  int n = node.is_object() && node.contains("template") && counted.count(node["template"].get<std::string>()) ? 1 : 0;
  if (node.is_object() && node.contains("children"))
    for (const auto& child : node["children"]) n += Counted(child);
  return n;
}

const nlohmann::json* Named(const nlohmann::json& node, const std::string& name) {
  if (!node.is_object()) return nullptr;
  if (node.value("name", std::string()) == name) return &node;
  if (node.contains("children"))
    for (const auto& child : node["children"])
      if (const nlohmann::json* found = Named(child, name)) return found;
  return nullptr;
}

// Each checkpoint's kill count made the number its (now larger) group holds, as the load's check wants.
void Recount(nlohmann::json& node, const nlohmann::json& root) {
  if (!node.is_object()) return;
  if (node.contains("overrides"))
    for (auto& o : node["overrides"])
      if (o.value("type", std::string()) == "CheckpointActionsController" && o.contains("fields") &&
          o["fields"].contains("EnemiesToSpawn") && o["fields"].contains("EnemyCountToKill"))
        if (const nlohmann::json* group = Named(root, o["fields"]["EnemiesToSpawn"].get<std::string>()))
          o["fields"]["EnemyCountToKill"] = Counted(*group);
  if (node.contains("children"))
    for (auto& child : node["children"]) Recount(child, root);
}

// Removes the scratch copy when the program ends.
struct ScratchFolder {
  fs::path path;
  ~ScratchFolder() {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
};

// The frozen levels copied once per run, the copy's level templates with four times the enemies.
const fs::path& Fourfold() {
  static const ScratchFolder scratch{fs::temp_directory_path() / ("trevanix-load-bench-" + std::to_string(::getpid()))};
  static const fs::path dir = [] {
    const fs::path& d = scratch.path;
    fs::remove_all(d);
    fs::copy(kFrozen, d, fs::copy_options::recursive);
    for (const char* level : {"LevelDepot", "LevelStreet", "LevelYard"}) {
      const fs::path file = d / "templates" / (std::string(level) + ".json");
      if (!fs::exists(file)) continue;
      nlohmann::json t = nlohmann::json::parse(std::ifstream(file));
      Multiply(t);
      const nlohmann::json before = t;
      Recount(t, before);
      std::ofstream(file) << t.dump(1);
    }
    return d;
  }();
  return dir;
}

void BM_LoadLevelScene(benchmark::State& state) {
  static const bool registered = (app::RegisterAllTypes(engine::TypeRegistry::Global()), true);
  (void)registered;
  engine::Log::SetConsole(false);
  const fs::path root = state.range(0) == 4 ? Fourfold() : kFrozen;
  size_t objects = 0;
  for (auto _ : state) {
    engine::World w;
    w.SetAssetRoot(root.string());
    app::UseNavigationCache(w);
    const auto start = std::chrono::steady_clock::now();
    const bool loaded = engine::SceneManager::Of(w).LoadSceneNow(kScene);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (!loaded) {
      state.SkipWithError("the gameplay scene did not load");
      break;
    }
    objects = w.objectCount();
  }
  engine::Log::SetConsole(true);
  state.counters["objects"] = double(objects);
}
BENCHMARK(BM_LoadLevelScene)->ArgName("enemies_times")->Arg(1)->Arg(4)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
