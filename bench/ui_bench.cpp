// Cost of listing the buttons a player could tap (what the bot does each decision) over a menu of N
// buttons, a quarter of them switched off, against the bare search for Button components it is built on.
#include <benchmark/benchmark.h>

#include <string>

#include "core/World.h"
#include "ui/Button.h"
#include "ui/UiInput.h"

using namespace engine;

namespace {

void BuildMenu(World& w, int buttons) {
  GameObject& canvas = w.CreateObject("Canvas");
  for (int i = 0; i < buttons; ++i) {
    GameObject& go = w.CreateObject("Button" + std::to_string(i), &canvas.transform());
    Button* b = go.AddComponent<Button>();
    if (i % 4 == 1) b->interactable = false;
    if (i % 4 == 2) go.SetActive(false);
    b->onClick.AddListener([] {});
  }
}

void BM_ClickableButtons(benchmark::State& state) {
  World w;
  BuildMenu(w, int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(UiInput::ClickableButtons(w));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ClickableButtons)->Arg(20)->Arg(200);

void BM_FindButtonsBaseline(benchmark::State& state) {
  World w;
  BuildMenu(w, int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(w.FindObjectsOfType<Button>());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FindButtonsBaseline)->Arg(20)->Arg(200);

void BM_ClickByPath(benchmark::State& state) {
  World w;
  BuildMenu(w, int(state.range(0)));
  std::string last = "Canvas/Button" + std::to_string(state.range(0) - 1);
  for (auto _ : state) benchmark::DoNotOptimize(UiInput::Click(w, last));
}
BENCHMARK(BM_ClickByPath)->Arg(20)->Arg(200);

}  // namespace

BENCHMARK_MAIN();
