// Cost of the other enemies in a running World, headless at 1/60 s a frame:
// - one frame of the busiest level of each gameplay scene (the level holding the most enemies) with every
//   group switched on at once and every enemy awake: gunners cycling and firing, bombers chasing (their
//   countdown held so none goes off), turrets and controllers firing, lasers switching, mines armed; the
//   player standing still in the middle of the level, taking no damage, the enemies armoured. Median time
//   per frame (aim: under 0.5 ms), against the same level with the enemies' behaviours switched off (their
//   bodies, colliders and agents still there) as the baseline;
// - 20 bombers going off in one step around the player, against the step just before it (the same crowd
//   in its last frame of waiting): the blasts' overlap queries, hits and effects.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/Types.h"
#include "app/autoplay/Autoplay.h"
#include "combat/BarrierDamageController.h"
#include "combat/BigRobotAI.h"
#include "combat/CenteralizedEnemyController.h"
#include "combat/CustomBulletController.h"
#include "combat/DroneAI.h"
#include "combat/GunController.h"
#include "combat/InvisibleEnemyAI.h"
#include "combat/LazerHandler.h"
#include "combat/MinesController.h"
#include "combat/SuicideBomberAI.h"
#include "core/Log.h"
#include "core/Time.h"
#include "core/World.h"
#include "level/GameManager.h"
#include "level/ObjectivePanelController.h"
#include "level/RangeDetectorController.h"
#include "navigation/NavigationSystem.h"
#include "physics/BoxCollider.h"
#include "physics/CharacterController.h"
#include "scene/AssetLibrary.h"
#include "scene/Prefab.h"
#include "scene/SceneManager.h"
#include "scene/TypeRegistry.h"
#include "shooter/CharacterHealth.h"
#include "shooter/CharacterMotor.h"
#include "storage/SavedState.h"
#include "ui/Button.h"
#include "ui/UiInput.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  auto mid = v.begin() + std::ptrdiff_t(v.size() / 2);
  std::nth_element(v.begin(), mid, v.end());
  return *mid;
}

/// Every enemy behaviour under root, inactive ones included.
std::vector<Component*> EnemiesUnder(const GameObject& root) {
  std::vector<Component*> out;
  auto add = [&](auto list) {
    for (auto* c : list) out.push_back(c);
  };
  add(root.GetComponentsInChildren<combat::DroneAI>(true));
  add(root.GetComponentsInChildren<combat::BigRobotAI>(true));
  add(root.GetComponentsInChildren<combat::InvisibleEnemyAI>(true));
  add(root.GetComponentsInChildren<combat::SuicideBomberAI>(true));
  add(root.GetComponentsInChildren<combat::MinesController>(true));
  add(root.GetComponentsInChildren<combat::GunController>(true));
  add(root.GetComponentsInChildren<combat::CenteralizedEnemyController>(true));
  add(root.GetComponentsInChildren<combat::LazerHandler>(true));
  add(root.GetComponentsInChildren<combat::BarrierDamageController>(true));
  return out;
}

std::unique_ptr<World> Gameplay(int chapter, int level) {
  auto w = std::make_unique<World>();
  w->SetAssetRoot(TREVANIX_ASSETS);
  w->MakeCurrent();
  w->SetSavedState(std::make_shared<MemorySavedState>());
  w->savedState().SetInt("Chapter", chapter);
  w->savedState().SetInt("LevelNo", level);
  if (!SceneManager::Of(*w).LoadSceneNow(app::GameplaySceneOf(chapter))) return nullptr;
  return w;
}

/// The level of the chapter whose root holds the most enemies; -1 when the scene does not load.
int BusiestLevel(int chapter) {
  std::unique_ptr<World> w = Gameplay(chapter, 0);
  level::GameManager* m = w ? level::GameManager::Statics(*w).instance : nullptr;
  if (!m || !m->Levels) return -1;
  int best = 0;
  size_t most = 0;
  for (int i = 0; i < m->levelCount(); ++i)
    if (size_t n = EnemiesUnder(m->Levels->transform().GetChild(i)->gameObject()).size(); n > most) {
      most = n;
      best = i;
    }
  return best;
}

void BM_BusiestLevelAllAwake(benchmark::State& state) {
  app::RegisterAllTypes(TypeRegistry::Global());
  Log::SetConsoleQuietInfo(true);
  const int chapter = int(state.range(0));
  const bool awake = state.range(1) != 0;
  const int levelNo = BusiestLevel(chapter);
  std::unique_ptr<World> w = levelNo < 0 ? nullptr : Gameplay(chapter, levelNo);
  level::GameManager* m = w ? level::GameManager::Statics(*w).instance : nullptr;
  if (!m || !m->currentPlayer) {
    state.SkipWithError("the gameplay scene did not load");
    return;
  }
  NavigationSystem::Of(*w).navMesh();
  // Past the objective panel, once its OK control shows: the game runs at time scale 1 from here.
  auto* panel = level::ObjectivePanelController::Statics(*w).instance;
  GameObject* ok = panel ? panel->OkBtn.get() : nullptr;
  for (int i = 0; i < 600 && ok && !ok->activeInHierarchy(); ++i) w->Step(kFrame);
  if (auto* button = ok ? ok->GetComponent<Button>() : nullptr) UiInput::Click(*button);
  if (Time::timeScale() != 1) {
    state.SkipWithError("the objective panel still holds the game");
    return;
  }
  GameObject& root = m->Levels->transform().GetChild(levelNo)->gameObject();
  for (Transform* child : root.transform().children()) child->gameObject().SetActive(true);
  level::RangeDetectorController::Statics(*w).playerDetected = true;
  // The player in the middle of the level's enemies, untouchable; the enemies armoured.
  std::vector<Component*> enemies = EnemiesUnder(root);
  Vector3 centre(0);
  for (Component* c : enemies) centre += c->transform().position();
  centre /= float(std::max<size_t>(1, enemies.size()));
  GameObject& player = *m->currentPlayer;
  player.transform().SetPosition({centre.x, player.transform().position().y, centre.z});
  if (auto* health = player.GetComponent<shooter::CharacterHealth>()) health->TakesDamage = false;
  for (Component* c : enemies) {
    if (auto* d = dynamic_cast<combat::DroneAI*>(c)) d->Health = 1e9f;
    if (auto* r = dynamic_cast<combat::BigRobotAI*>(c)) r->Health = 1e9f;
    if (auto* g = dynamic_cast<combat::InvisibleEnemyAI*>(c)) g->Health = 1e9f;
    if (auto* b = dynamic_cast<combat::SuicideBomberAI*>(c)) {
      b->Health = 1e9f;
      b->BlastDelay = 1e9f;
      b->PlayerAttackDistance = 1e3f;
    }
    if (auto* t = dynamic_cast<combat::GunController*>(c)) t->Health = 1e9f;
    if (auto* k = dynamic_cast<combat::CenteralizedEnemyController*>(c)) {
      k->Health = 1e9f;
      k->PlayerDetectionRange = 1e3f;
    }
    if (auto* mine = dynamic_cast<combat::MinesController*>(c)) mine->Health = 1e9f;
    if (auto* barrier = dynamic_cast<combat::BarrierDamageController*>(c)) barrier->Health = 1e9f;
    if (!awake) c->SetEnabled(false);
  }
  for (int i = 0; i < 300; ++i) w->Step(kFrame);  // five seconds: everyone in the fight
  size_t bullets = 0;
  std::vector<double> frames;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    w->Step(kFrame);
    const double spent = Seconds(Clock::now() - t0);
    state.SetIterationTime(spent);
    frames.push_back(spent);
    bullets += w->FindObjectsOfType<combat::CustomBulletController>().size();
  }
  if (Time::timeScale() < 0.99) state.SkipWithError("the game was slowed or paused while measured");
  state.counters["median_ms"] = Median(frames) * 1e3;
  state.counters["bullets_in_flight"] = double(bullets) / double(std::max<size_t>(1, frames.size()));
  state.counters["enemies"] = double(enemies.size());
  state.counters["level"] = levelNo;
  state.counters["objects"] = double(w->objectCount());
}
BENCHMARK(BM_BusiestLevelAllAwake)
    ->ArgNames({"chapter", "awake"})
    ->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})
    ->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

/// A floor with the player at its centre and 20 bombers on a 3 m ring round it, their countdowns of 0 s
/// started; returns after the frames that bring them to the last frame before they go off.
std::unique_ptr<World> Crowd(int bombers, double& waited) {
  auto w = std::make_unique<World>();
  w->SetAssetRoot(TREVANIX_ASSETS);
  w->MakeCurrent();
  GameObject& floor = w->CreateObject("Floor");
  auto* box = floor.AddComponent<BoxCollider>();
  box->center = {0, -0.5f, 0};
  box->size = {60, 1, 60};
  GameObject& player = w->CreateObject("Player");
  player.SetTag("Player");
  auto* capsule = player.AddComponent<CharacterController>();
  capsule->center = {0, 0.9f, 0};
  capsule->radius = 0.4f;
  capsule->height = 1.8f;
  player.AddComponent<shooter::CharacterHealth>()->TakesDamage = false;
  player.AddComponent<shooter::CharacterMotor>()->Gravity = 0;
  NavigationSystem::Of(*w).Bake();
  Prefab bomber(AssetLibrary::Of(*w).Template("SuicideBomber"));
  for (int i = 0; i < bombers; ++i) {
    const float a = 6.2831853f * float(i) / float(bombers);
    GameObject* b = Instantiate(bomber, {3 * std::cos(a), 0, 3 * std::sin(a)}, math::Identity());
    b->GetComponent<combat::SuicideBomberAI>()->BlastDelay = 0;
  }
  w->Step(kFrame);  // the countdowns start and end at once; the blasts are 1.8 s of game time away
  waited = 0;
  for (; waited < 1.8 - 2.5 * kFrame; waited += kFrame) w->Step(kFrame);
  return w;
}

void BM_BlastCrowd(benchmark::State& state) {
  app::RegisterAllTypes(TypeRegistry::Global());
  Log::SetConsole(false);  // the blasts' lines are not what is measured
  const bool blasting = state.range(0) != 0;
  double blasted = 0;
  for (auto _ : state) {
    double waited = 0;
    std::unique_ptr<World> w = Crowd(20, waited);
    auto standing = [&] { return w->FindObjectsOfType<combat::SuicideBomberAI>().size(); };
    // The baseline is the crowd's last frame of waiting; the blasts come in the step after it.
    if (blasting) w->Step(kFrame);
    const size_t before = standing();
    const auto t0 = Clock::now();
    w->Step(kFrame);
    state.SetIterationTime(Seconds(Clock::now() - t0));
    const size_t gone = before - standing();
    if (gone != (blasting ? before : 0)) {
      state.SkipWithError(blasting ? "not every bomber went off in the measured step" : "a bomber went off while waiting");
      break;
    }
    blasted += double(gone);
    w.reset();
  }
  Log::SetConsole(true);
  state.counters["blasted"] = blasted / double(std::max<benchmark::IterationCount>(1, state.iterations()));
}
BENCHMARK(BM_BlastCrowd)->ArgName("blasting")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(50);

}  // namespace

BENCHMARK_MAIN();
