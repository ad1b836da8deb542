// Cost of level play in a running World: a frame of the level fixture's gameplay scene (manager, doors,
// detection zones, look-at objects, the player and camera) against the same scene with the level's
// behaviours switched off; an objective of 500 characters typed frame by frame (each frame shows the
// prefix re-encoded from UTF-16) against a bare routine appending one byte per frame; and a kill that
// clears a group and advances the route against the same steps done by hand on the same objects.
//
// The packaged gameplay scenes played by the scripted player, headless at 1/60 s a frame:
// - one frame (bot tick and World step) during the fight against the first group of the busiest level
//   (BusiestLevel.h: the sidings, whose first checkpoint wakes a big robot and an invisible gunner), with the
//   group as the scene has it and with 2x and 4x its drones and robots; median time per frame, against
//   the same fight without the bot's tick (the player standing still, nobody firing at the robots) as
//   the baseline;
// - every level of both chapters played by the bot from the scene load to the end of its completion
//   sequence: simulated seconds per real second, with and without the load (scene build and navigation
//   bake), and the mean cost of a played frame, by which the busiest level is chosen.
// In the frame benchmarks the player takes no damage and the group's drones and robots are armoured, so
// the fight goes on with the whole group for as long as the benchmark runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BusiestLevel.h"
#include "EngineTypes.h"
#include "RunLength.h"
#include "app/Types.h"
#include "app/autoplay/Autoplay.h"
#include "app/autoplay/AutoplayBot.h"
#include "app/autoplay/LevelWatcher.h"
#include "app/autoplay/SavedStateRecorder.h"
#include "combat/BigRobotAI.h"
#include "combat/DroneAI.h"
#include "core/Log.h"
#include "core/World.h"
#include "frontend/GameplaySceneFacts.h"
#include "frontend/GameplayScenes.h"
#include "level/CheckpointActionsController.h"
#include "level/GameManager.h"
#include "level/LevelTypes.h"
#include "level/ObjectivePanelController.h"
#include "level/SoundSettings.h"
#include "navigation/NavigationSystem.h"
#include "scene/AssetLibrary.h"
#include "scene/Prefab.h"
#include "scene/SceneManager.h"
#include "scene/TypeRegistry.h"
#include "shooter/CharacterHealth.h"
#include "shooter/ShooterTypes.h"
#include "storage/SavedState.h"
#include "ui/Button.h"
#include "ui/Text.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;
const char* const kLevelData = TREVANIX_ASSETS "/../tests/data/level";

// The fixture's stand-in enemy.
class FakeEnemy : public Component {
 public:
  bool KillEffect = false;
};

void RegisterTypes() {
  auto& registry = TypeRegistry::Global();
  RegisterEngineTypes(registry);
  shooter::RegisterShooterTypes(registry);
  level::RegisterLevelTypes(registry);
  registry.Register<FakeEnemy>("FakeEnemy").Field("KillEffect", &FakeEnemy::KillEffect);
}

bool IsLevelBehaviour(const Component& c) {
  const TypeInfo* info = TypeRegistry::Global().Of(c);
  if (!info) return false;
  for (const char* name : {"GameManager", "ObjectivePanelController", "CheckpointActionsController", "SoundsHandler",
                           "GateController", "RangeDetectorController", "LookAtObjectCOntroller", "CutSceneManager"})
    if (info->name == name) return true;
  return false;
}

// Loads the gameplay fixture on level 0 and gets past its objective.
bool StartLevel(World& w) {
  w.SetAssetRoot(kLevelData);
  w.savedState().SetInt("LevelNo", 0);
  w.savedState().SetInt("Sound", 0);  // one-shots would pile up: the benchmark's frames take no real time
  if (!SceneManager::Of(w).LoadSceneNow("Gameplay")) return false;
  GameObject* ok = w.FindByPath("Canvas/Objective/Panel/Ok");
  for (int i = 0; i < 100 && !ok->activeInHierarchy(); ++i) w.Step(kFrame);
  return ok->GetComponent<Button>()->Press();
}

void BM_GameplayFrame(benchmark::State& state) {
  RegisterTypes();
  World w;
  if (!StartLevel(w)) {
    state.SkipWithError("the fixture did not load");
    return;
  }
  const bool bare = state.range(0) == 0;
  if (bare)
    for (GameObject* root : w.roots())
      for (Component* c : root->GetComponentsInChildren<Component>(true))
        if (IsLevelBehaviour(*c)) c->SetEnabled(false);
  for (auto _ : state) w.Step(kFrame);
  state.SetLabel(bare ? "level behaviours off (baseline)" : "level running");
}
BENCHMARK(BM_GameplayFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Appends one byte per frame: what typing would cost without the UTF-16 round trip.
class BareTyper : public Component {
 public:
  Routine Type(std::string message, Text& text) {
    text.text.clear();
    for (char c : message) {
      text.text.push_back(c);
      co_await NextFrame();
    }
  }
};

void BM_ObjectiveTyping(benchmark::State& state) {
  RegisterTypes();
  World w;
  if (!StartLevel(w)) {
    state.SkipWithError("the fixture did not load");
    return;
  }
  const bool bare = state.range(0) == 0;
  std::string message;
  for (int i = 0; i < 500; ++i) message += char('a' + i % 26);
  auto* panel = level::ObjectivePanelController::Statics(w).instance;
  auto* text = w.FindByPath("Canvas/Objective/Panel/Text")->GetComponent<Text>();
  auto* typer = w.CreateObject("Typer").AddComponent<BareTyper>();
  for (auto _ : state) {
    Time::SetTimeScale(1);
    if (bare)
      typer->StartCoroutine(typer->Type(message, *text));
    else
      panel->ShowObjectivePanel(message);
    for (size_t i = 0; i <= message.size(); ++i) w.Step(kFrame);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(message.size()));
  state.SetLabel(bare ? "append a byte per frame (baseline)" : "ObjMesssageWait, 500 units");
}
BENCHMARK(BM_ObjectiveTyping)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// CountDeadEnemies's work done by hand on the objects it touches: the kill counted against the group
// size, the route moved on past a cleared group, the next checkpoint switched on and the sound setting
// read. Out of line, so that the loop cannot fold it into a counter.
[[gnu::noinline]] void BareKillReport(level::GameManager& gm, GameObject& route, const SavedState& saved) {
  if (++gm.enemyCount != gm.TotalEnemies) return;
  gm.enemyCount = 0;
  const int checkpoints = route.transform().childCount();
  if (checkpoints == gm.waypointsPointer + 2) return;  // the level's last group: a completion
  if (++gm.waypointsPointer == checkpoints) return;
  if (Transform* next = route.transform().GetChild(gm.waypointsPointer)) next->gameObject().SetActive(true);
  bool soundOn = level::SoundOn(saved);
  benchmark::DoNotOptimize(soundOn);
}

void BM_KillReport(benchmark::State& state) {
  RegisterTypes();
  World w;
  if (!StartLevel(w)) {
    state.SkipWithError("the fixture did not load");
    return;
  }
  const bool bare = state.range(0) == 0;
  level::GameManager& gm = *level::GameManager::Statics(w).instance;
  GameObject* route = gm.LevelWayoints[size_t(level::GameManager::Statics(w).levelNo)].get();
  if (!route || route->transform().childCount() < 3) {
    state.SkipWithError("the fixture's route is too short to clear a group on");
    return;
  }
  // A group of 1 on a long list: every report clears it and switches the next checkpoint on.
  gm.TotalEnemies = 1;
  for (auto _ : state) {
    gm.waypointsPointer = 0;
    if (bare) {
      BareKillReport(gm, *route, w.savedState());
    } else {
      gm.CountDeadEnemies();
    }
    benchmark::ClobberMemory();
  }
  if (gm.enemyCount != 0 || gm.waypointsPointer != 1 || !route->transform().GetChild(1)->gameObject().activeSelf())
    state.SkipWithError("the report did not clear the group and move the route on");
  state.SetLabel(bare ? "the same steps by hand (baseline)" : "CountDeadEnemies clearing a group");
}
BENCHMARK(BM_KillReport)->Arg(0)->Arg(1);

// ---------------------------------------------------------------- the packaged levels and the bot

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

struct Game {
  std::unique_ptr<World> world;
  std::shared_ptr<app::SavedStateRecorder> saved;
  std::unique_ptr<app::LevelWatcher> watcher;
  app::AutoplayBot bot;

  level::GameManager& manager() { return *level::GameManager::Statics(*world).instance; }
  void Frame(bool tickBot = true) {
    if (tickBot) bot.Tick(*world, kFrame);
    world->Step(kFrame);
    watcher->Observe(*world);
  }
};

/// A new World with the chapter's gameplay scene loaded on the level; null (with an error) when it fails.
std::unique_ptr<Game> Start(int chapter, int level, benchmark::State& state) {
  app::RegisterAllTypes(TypeRegistry::Global());
  auto g = std::make_unique<Game>();
  g->world = std::make_unique<World>();
  g->world->SetAssetRoot(TREVANIX_ASSETS);
  g->world->MakeCurrent();
  g->saved = std::make_shared<app::SavedStateRecorder>(std::make_unique<MemorySavedState>());
  g->world->SetSavedState(g->saved);
  g->watcher = std::make_unique<app::LevelWatcher>([](const std::string&) {});
  app::LevelWatcher* watcher = g->watcher.get();
  g->saved->SetListener(
      [watcher](std::string_view key, const std::string& value, bool saved) { watcher->Saved(key, value, saved); });
  g->saved->SetInt("Chapter", chapter);
  g->saved->SetInt("LevelNo", level);
  if (!SceneManager::Of(*g->world).LoadSceneNow(app::GameplaySceneOf(chapter))) {
    state.SkipWithError("the gameplay scene did not load");
    return nullptr;
  }
  NavigationSystem::Of(*g->world).navMesh();  // the bake is part of the load, not of the first frames
  return g;
}

/// The checkpoint's actions when it wakes an enemy group; null otherwise.
level::CheckpointActionsController* GroupWaker(GameObject* checkpoint) {
  auto* actions = checkpoint ? checkpoint->GetComponent<level::CheckpointActionsController>() : nullptr;
  return actions && actions->EnemiesToSpawn.get() ? actions : nullptr;
}

/// Plays until the current checkpoint is the first of the route that wakes a group (a street's route
/// starts with one that only moves the route on); its index, or -1 when that does not come within a minute.
int PlayToFirstGroupCheckpoint(Game& g) {
  for (int i = 0; i < 3600; ++i) {
    level::GameManager& m = g.manager();
    GameObject* checkpoint = m.currentCheckpoint();
    if (!checkpoint) return -1;
    if (GroupWaker(checkpoint)) return m.waypointsPointer;
    g.Frame();
  }
  return -1;
}

/// Copies every enemy of the current checkpoint's group factor - 1 more times beside itself, makes the
/// checkpoint's group size count them all, and armours them; returns how many there are.
int ScaleGroup(Game& g, int factor) {
  level::CheckpointActionsController* actions = GroupWaker(g.manager().currentCheckpoint());
  if (!actions) return 0;
  GameObject* group = actions->EnemiesToSpawn.get();
  std::vector<std::pair<std::string, Transform*>> originals;
  for (Transform* unit : group->transform().children()) {
    const GameObject& go = unit->gameObject();
    if (go.GetComponentInChildren<combat::DroneAI>(true)) originals.emplace_back("Drone", unit);
    else if (go.GetComponentInChildren<combat::BigRobotAI>(true)) originals.emplace_back("BigRobot", unit);
  }
  for (int copy = 1; copy < factor; ++copy)
    for (auto& [name, unit] : originals) {
      Prefab prefab(AssetLibrary::Of(*g.world).Template(name));
      const Vector3 beside = unit->position() + Vector3(2.5f * float(copy), 0, 2.0f * float(copy % 2 ? 1 : -1));
      Instantiate(prefab, beside, unit->rotation(), &group->transform());
    }
  actions->EnemyCountToKill = int(originals.size()) * factor;
  for (combat::DroneAI* d : group->GetComponentsInChildren<combat::DroneAI>(true)) d->Health = 1e9f;
  for (combat::BigRobotAI* r : group->GetComponentsInChildren<combat::BigRobotAI>(true)) r->Health = 1e9f;
  return actions->EnemyCountToKill;
}

/// Plays until the current checkpoint's group is awake; false when that does not happen within a minute.
bool PlayIntoFight(Game& g) {
  GameObject* checkpoint = g.manager().currentCheckpoint();
  for (int i = 0; i < 3600 && checkpoint && checkpoint->activeSelf(); ++i) g.Frame();
  return checkpoint && !checkpoint->activeSelf();
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  auto mid = v.begin() + std::ptrdiff_t(v.size() / 2);
  std::nth_element(v.begin(), mid, v.end());
  return *mid;
}

void FightFrames(benchmark::State& state, bool withBot) {
  Log::SetConsoleQuietInfo(true);
  const int factor = int(state.range(0));
  std::unique_ptr<Game> g = Start(bench::kBusiestChapter, bench::kBusiestLevel, state);
  if (!g) return;
  if (auto* health = g->manager().currentPlayer->GetComponent<shooter::CharacterHealth>()) health->TakesDamage = false;
  const int fight = PlayToFirstGroupCheckpoint(*g);
  if (fight < 0) {
    state.SkipWithError("the bot did not reach a checkpoint that wakes a group");
    return;
  }
  const int enemies = ScaleGroup(*g, factor);
  if (!PlayIntoFight(*g)) {
    state.SkipWithError("the bot did not enter the group's checkpoint");
    return;
  }
  // A few seconds in, the whole group is awake and fighting.
  for (int i = 0; i < 180; ++i) g->Frame(withBot);
  std::vector<double> frames;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    g->Frame(withBot);
    const double spent = Seconds(Clock::now() - t0);
    state.SetIterationTime(spent);
    frames.push_back(spent);
  }
  if (g->manager().waypointsPointer > fight) state.SkipWithError("the group was cleared; the fight did not last");
  state.counters["median_ms"] = Median(frames) * 1e3;
  state.counters["enemies"] = enemies;
  state.SetLabel(bench::kBusiestName);
}

void BM_FightFrameWithBot(benchmark::State& state) { FightFrames(state, true); }
void BM_FightFrameWithoutBot(benchmark::State& state) { FightFrames(state, false); }
BENCHMARK(BM_FightFrameWithoutBot)->Arg(1)->Arg(2)->Arg(4)->UseManualTime()->Unit(benchmark::kMicrosecond)
    ->Iterations(bench::Iterations(3000, 30));
BENCHMARK(BM_FightFrameWithBot)->Arg(1)->Arg(2)->Arg(4)->UseManualTime()->Unit(benchmark::kMicrosecond)
    ->Iterations(bench::Iterations(3000, 30));

void BM_WholeLevel(benchmark::State& state) {
  Log::SetConsoleQuietInfo(true);
  const int chapter = int(state.range(0)), level = int(state.range(1));
  double simulated = 0, real = 0, playing = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    std::unique_ptr<Game> g = Start(chapter, level, state);
    if (!g) return;
    const auto t1 = Clock::now();  // loaded, the navigation mesh baked
    double t = 0;
    for (; t < 600 && g->watcher->ended() == app::LevelWatcher::End::None; t += kFrame, ++frames) g->Frame();
    const auto t2 = Clock::now();
    if (g->watcher->ended() != app::LevelWatcher::End::Complete) {
      state.SkipWithError("the bot did not complete the level");
      return;
    }
    g.reset();  // the teardown belongs to the run as well
    state.SetIterationTime(Seconds(Clock::now() - t0));
    simulated += t;
    real += Seconds(Clock::now() - t0);
    playing += Seconds(t2 - t1);
  }
  state.counters["simulated_s"] = simulated / double(state.iterations());
  state.counters["x_realtime"] = simulated / real;
  state.counters["x_realtime_play"] = simulated / playing;
  // The level's frame cost (bot, World step, watcher), by which the busiest level is chosen.
  state.counters["frame_us"] = frames > 0 ? playing / double(frames) * 1e6 : 0;
}

// One run per level of each chapter's gameplay scene, as many as its file holds; false when a scene's
// file cannot be read.
bool RegisterWholeLevels() {
  World w;
  w.SetAssetRoot(TREVANIX_ASSETS);
  auto* b = benchmark::RegisterBenchmark("BM_WholeLevel", BM_WholeLevel);
  for (size_t chapter = 0; chapter < frontend::kGameplayScenes.size(); ++chapter) {
    std::string problem;
    const auto facts = frontend::ReadGameplaySceneFacts(w, frontend::kGameplayScenes[chapter], &problem);
    if (!facts) {
      std::fprintf(stderr, "%s: %s\n", std::string(frontend::kGameplayScenes[chapter]).c_str(), problem.c_str());
      return false;
    }
    for (int level = 0; level < facts->levels; ++level) b->Args({int64_t(chapter), level});
  }
  b->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(bench::MinTime(1.0));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (!RegisterWholeLevels()) return 1;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
