// Cost of level play in a running World: a frame of the level fixture's gameplay scene (manager, doors,
// detection zones, look-at objects, the player and camera) against the same scene with the level's
// behaviours switched off; an objective of 500 characters typed frame by frame (each frame shows the
// prefix re-encoded from UTF-16) against a bare routine appending one byte per frame; and a kill that
// clears a group and advances the route against a bare counter.
#include <benchmark/benchmark.h>

#include <string>

#include "EngineTypes.h"
#include "core/World.h"
#include "level/GameManager.h"
#include "level/LevelTypes.h"
#include "level/ObjectivePanelController.h"
#include "scene/SceneManager.h"
#include "scene/TypeRegistry.h"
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

void BM_KillReport(benchmark::State& state) {
  RegisterTypes();
  World w;
  if (!StartLevel(w)) {
    state.SkipWithError("the fixture did not load");
    return;
  }
  const bool bare = state.range(0) == 0;
  level::GameManager& gm = *level::GameManager::Statics(w).instance;
  // A group of 1 on a long list: every report clears it and switches the next checkpoint on.
  gm.TotalEnemies = 1;
  int counter = 0;
  for (auto _ : state) {
    if (bare) {
      benchmark::DoNotOptimize(++counter);
    } else {
      gm.waypointsPointer = 0;
      gm.CountDeadEnemies();
    }
  }
  state.SetLabel(bare ? "bare counter (baseline)" : "CountDeadEnemies clearing a group");
}
BENCHMARK(BM_KillReport)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
