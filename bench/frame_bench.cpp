// Cost of the frame loop: a World of 1,000 behaviours that move their transform and run a routine
// waiting one frame at a time, against a plain loop making the same virtual calls over 1,000 heap
// objects; and the cost of creating and removing 1,000 such objects every frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/World.h"
#include "routine/Routine.h"

using namespace engine;

namespace {

constexpr int kObjects = 1000;
constexpr double kFrame = 1.0 / 60;  // 0.83 fixed steps a frame on average
constexpr double kFixed = 0.02;

class Drifter : public Component {
 public:
  int ticks = 0;

 protected:
  void Start() override { StartCoroutine(Tick()); }
  void Update() override {
    Transform& t = transform();
    t.SetLocalPosition(t.localPosition() + velocity_ * float(Time::deltaTime()));
  }

 private:
  Routine Tick() {
    for (;;) {
      ++ticks;
      co_await NextFrame();
    }
  }
  Vector3 velocity_{1, 0, 0.5f};
};

// The baseline: the calls a World makes on a behaviour each frame, with the routine's step as one more.
class PlainBehaviour {
 public:
  virtual ~PlainBehaviour() = default;
  virtual void FixedUpdate() {}
  virtual void Update(float dt) = 0;
  virtual void Step() = 0;
  virtual void LateUpdate() {}
};

class PlainDrifter : public PlainBehaviour {
 public:
  void Update(float dt) override { position_ += velocity_ * dt; }
  void Step() override { ++ticks_; }

 private:
  Vector3 position_{0};
  Vector3 velocity_{1, 0, 0.5f};
  int ticks_ = 0;
};

// The World calls behaviours through Component* into types it cannot see, so every call is a real
// indirect one; the baseline must not have its calls resolved at compile time either.
#if defined(__GNUC__) && !defined(__clang__)  // clang has no per-function optimisation switches
#pragma GCC push_options
#pragma GCC optimize("no-devirtualize", "no-devirtualize-speculatively")
#endif
void BM_PlainLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<PlainBehaviour>> objects;
  for (int i = 0; i < kObjects; ++i) objects.push_back(std::make_unique<PlainDrifter>());
  double accumulator = 0;
  for (auto _ : state) {
    accumulator += kFrame;
    for (; accumulator >= kFixed; accumulator -= kFixed)
      for (auto& o : objects) o->FixedUpdate();
    for (auto& o : objects) o->Update(float(kFrame));
    for (auto& o : objects) o->Step();
    for (auto& o : objects) o->LateUpdate();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC pop_options
#endif
BENCHMARK(BM_PlainLoop);

void BM_WorldFrame(benchmark::State& state) {
  World w;
  for (int i = 0; i < kObjects; ++i) w.CreateObject("Drifter").AddComponent<Drifter>();
  w.Step(kFrame);  // Start, and each routine's first step
  for (auto _ : state) w.Step(kFrame);
  if (w.routineCount() != size_t(kObjects)) state.SkipWithError("routines were lost");
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_WorldFrame);

void BM_PlainCreateAndRemove(benchmark::State& state) {
  std::vector<std::unique_ptr<PlainBehaviour>> objects;
  objects.reserve(kObjects);
  for (auto _ : state) {
    for (int i = 0; i < kObjects; ++i) objects.push_back(std::make_unique<PlainDrifter>());
    for (auto& o : objects) o->Update(float(kFrame));
    benchmark::ClobberMemory();
    objects.clear();
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_PlainCreateAndRemove);

// Each frame: 1,000 objects made (Awake, OnEnable), stepped once (Start with its routine, the
// updates), and all removed at the frame's end, beside 1,000 that stay.
void BM_WorldCreateAndRemove(benchmark::State& state) {
  World w;
  for (int i = 0; i < kObjects; ++i) w.CreateObject("Resident").AddComponent<Drifter>();
  w.Step(kFrame);
  std::vector<GameObject*> batch;
  batch.reserve(kObjects);
  for (auto _ : state) {
    for (int i = 0; i < kObjects; ++i) {
      GameObject& go = w.CreateObject("Shot");
      go.AddComponent<Drifter>();
      batch.push_back(&go);
    }
    for (GameObject* go : batch) w.Destroy(go);
    batch.clear();
    w.Step(kFrame);
  }
  if (w.objectCount() != size_t(kObjects)) state.SkipWithError("objects were not removed");
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_WorldCreateAndRemove);

}  // namespace

BENCHMARK_MAIN();
