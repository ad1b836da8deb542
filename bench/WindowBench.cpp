// The window's cost: one frame of the busiest level (BusiestLevel.h: the second chapter's sidings) in a
// 1280x720 window under Mesa's software renderer, past its objective with nobody playing, with the frame
// rate uncapped; the counters give the frame time and the share of it spent drawing
// (the draw list, OpenGL and the buffer swap). The baseline is the same frames stepped headless.
// Needs a display: run it as  xvfb-run -a -s '-screen 0 1280x720x24' build/.../bench/WindowBench
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BusiestLevel.h"
#include "RunLength.h"
#include "app/Types.h"
#include "app/window/WindowHost.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/World.h"
#include "frontend/GameplayScenes.h"
#include "scene/SceneManager.h"
#include "scene/TypeRegistry.h"
#include "storage/SavedState.h"
#include "ui/Button.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

// The busiest level, loaded and past its objective panel.
std::unique_ptr<engine::World> BusiestLevel() {
  app::RegisterAllTypes(engine::TypeRegistry::Global());
  auto world = std::make_unique<engine::World>();
  world->SetAssetRoot(TREVANIX_ASSETS);
  world->random().Seed(1);
  world->savedState().SetInt("Chapter", bench::kBusiestChapter);
  world->savedState().SetInt("LevelNo", bench::kBusiestLevel);
  const std::string scene(frontend::GameplaySceneOf(bench::kBusiestChapter));
  if (!engine::SceneManager::Of(*world).LoadSceneNow(scene)) return nullptr;
  for (int i = 0; i < 600; ++i) {
    world->Step(kDt);
    engine::GameObject* ok = world->Find("Canvas/Objective/Panel/Ok");
    if (ok && ok->GetComponent<engine::Button>()->Press()) break;
  }
  return world;
}

void BM_WindowFrame(benchmark::State& state) {
  engine::Log::SetConsoleQuietInfo(true);
  app::WindowOptions options;
  options.assetRoot = TREVANIX_ASSETS;
  options.fixedDt = kDt;
  options.audio = false;
  options.capFrameRate = false;
  std::string whyNot;
  auto host = app::WindowHost::Open(options, &whyNot);
  if (!host) {
    state.SkipWithError(("no window (run under xvfb-run): " + whyNot).c_str());
    return;
  }
  auto world = BusiestLevel();
  if (!world) {
    state.SkipWithError("the level did not load");
    return;
  }
  for (int i = 0; i < 10; ++i) host->RunFrame(*world);  // text and shape buffers made
  double frame = 0, draw = 0;
  for (auto _ : state) {
    host->RunFrame(*world);
    frame += host->lastFrame().frame;
    draw += host->lastFrame().draw;
  }
  state.counters["frame_ms"] = benchmark::Counter(frame * 1000 / double(state.iterations()));
  state.counters["draw_ms"] = benchmark::Counter(draw * 1000 / double(state.iterations()));
  state.counters["draw_share"] = benchmark::Counter(frame > 0 ? draw / frame : 0);
}
BENCHMARK(BM_WindowFrame)->Unit(benchmark::kMillisecond)->MinTime(bench::MinTime(3));

void BM_HeadlessFrame(benchmark::State& state) {
  engine::Log::SetConsoleQuietInfo(true);
  auto world = BusiestLevel();
  if (!world) {
    state.SkipWithError("the level did not load");
    return;
  }
  for (auto _ : state) world->Step(kDt);
  state.counters["time_scale"] = world->clock().timeScale;
  state.counters["objects"] = double(world->objectCount());
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMillisecond)->MinTime(bench::MinTime(3));

}  // namespace

BENCHMARK_MAIN();
