// Cost of animators per frame: N gates whose door child slides on a clip, stepped by the World,
// against a baseline behaviour that writes the same door positions itself.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "core/World.h"
#include "presentation/Animator.h"

using namespace engine;

namespace {

std::shared_ptr<const AnimatorController> GateController() {
  auto clip = std::make_shared<AnimationClip>();
  clip->length = 1.5f;
  clip->loop = true;
  AnimationCurve curve;
  curve.path = "Door";
  curve.keys = {{0, Vector3(0), math::Identity()}, {0.75f, Vector3(0, 3, 0), math::Identity()},
                {1.5f, Vector3(0), math::Identity()}};
  clip->curves.push_back(curve);
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {{"Open", false}};
  AnimatorState closed, opening;
  closed.name = "Closed";
  opening.name = "Opening";
  opening.clip = clip;
  c->states = {closed, opening};
  c->transitions = {{0, 1, {{0, true}}, -1}};
  return c;
}

/// Moves its child as the clip would, without an animator: the cost floor for the same transform writes.
class HandSlider : public Component {
 public:
  Transform* door = nullptr;
  double t = 0;

 protected:
  void Update() override {
    t += world().clock().deltaTime;
    double u = std::fmod(t, 1.5) / 0.75;
    float y = float(u <= 1 ? 3 * u : 3 * (2 - u));
    door->SetLocalPosition({0, y, 0});
  }
};

void BM_AnimatorFrame(benchmark::State& state) {
  World w;
  auto controller = GateController();
  for (int i = 0; i < state.range(0); ++i) {
    GameObject& gate = w.CreateObject("Gate");
    w.CreateObject("Door", &gate.transform());
    Animator* a = gate.AddComponent<Animator>();
    a->controller = controller;
    a->SetBool("Open", true);
  }
  w.Step(0.02);
  for (auto _ : state) w.Step(0.016);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorFrame)->Arg(100)->Arg(1000);

void BM_HandWrittenSliderFrame(benchmark::State& state) {
  World w;
  for (int i = 0; i < state.range(0); ++i) {
    GameObject& gate = w.CreateObject("Gate");
    GameObject& door = w.CreateObject("Door", &gate.transform());
    gate.AddComponent<HandSlider>()->door = &door.transform();
  }
  w.Step(0.02);
  for (auto _ : state) w.Step(0.016);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HandWrittenSliderFrame)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
