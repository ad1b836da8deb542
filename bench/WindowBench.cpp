// The window's cost: one frame of the busiest level (BusiestLevel.h: the second chapter's sidings) in a
// 1280x720 window under Mesa's software renderer, past its objective with nobody playing, with the frame
// rate uncapped; the counters give the frame time and the share of it spent drawing
// (the draw list, OpenGL and the buffer swap) at the window's default quality (high).
// BM_RenderedFrame draws the same level at two window
// sizes and both render qualities with a renderer of its own, waiting for OpenGL to finish each frame,
// and counts its draw calls. The baseline is the same frames stepped headless.
// Needs a display: run it as
//   LP_NUM_THREADS=4 xvfb-run -a -s '-screen 0 1920x1080x24' build/.../bench/WindowBench
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <sched.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "BusiestLevel.h"
#include "RunLength.h"
#include "app/Types.h"
#include "app/layout/TextMeasure.h"
#include "app/window/DrawList.h"
#include "app/window/GlRenderer.h"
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

// One window for the whole run, resized as each benchmark asks: Xvfb resets itself when its last
// client leaves, and a window opened while it does finds no display.
std::unique_ptr<app::WindowHost> sharedHost;

app::WindowHost* Window(int width, int height, std::string* whyNot) {
  if (!sharedHost) {
    app::WindowOptions options;
    options.assetRoot = TREVANIX_ASSETS;
    options.width = width;
    options.height = height;
    options.fixedDt = kDt;
    options.audio = false;
    options.capFrameRate = false;
    sharedHost = app::WindowHost::Open(options, whyNot);
    return sharedHost.get();
  }
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  SDL_SetWindowSize(window, width, height);
  for (int i = 0; i < 100; ++i) {
    SDL_PumpEvents();
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    if (w == width && h == height) break;
    SDL_Delay(10);
  }
  return sharedHost.get();
}

void BM_WindowFrame(benchmark::State& state) {
  engine::Log::SetConsoleQuietInfo(true);
  std::string whyNot;
  app::WindowHost* host = Window(1280, 720, &whyNot);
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

// Arguments: window width, height, and 1 for high quality (shadows, multisampling) or 0 for low.
void BM_RenderedFrame(benchmark::State& state) {
  engine::Log::SetConsoleQuietInfo(true);
  std::string whyNot;
  app::WindowHost* host = Window(int(state.range(0)), int(state.range(1)), &whyNot);
  if (!host) {
    state.SkipWithError(("no window (run under xvfb-run): " + whyNot).c_str());
    return;
  }
  auto world = BusiestLevel();
  if (!world) {
    state.SkipWithError("the level did not load");
    return;
  }
  host->RunFrame(*world);  // the camera's aspect and the canvases' screen set as the window sets them
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  SDL_GL_SetSwapInterval(0);
  app::GlRenderer renderer;
  if (!renderer.Init(app::BundledFontFile(TREVANIX_ASSETS), TREVANIX_ASSETS, &whyNot)) {
    state.SkipWithError(("the renderer cannot start: " + whyNot).c_str());
    return;
  }
  renderer.SetQuality(state.range(2) ? app::RenderQuality::High : app::RenderQuality::Low);
  int fw = 0, fh = 0, ww = 0, wh = 0;
  SDL_GL_GetDrawableSize(window, &fw, &fh);
  SDL_GetWindowSize(window, &ww, &wh);
  const app::ViewLayout layout = app::ViewLayout::Fill({float(fw), float(fh)}, {float(ww), float(wh)});
  app::RenderStats stats;
  // One frame as the window runs it; returns the seconds from the draw list to OpenGL's last pixel.
  auto frame = [&] {
    world->Step(kDt);
    uint64_t start = SDL_GetPerformanceCounter();
    stats = renderer.Draw(app::BuildDrawList(*world, layout));
    SDL_GL_SwapWindow(window);
    glFinish();
    return double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
  };
  for (int i = 0; i < 10; ++i) frame();  // text, shape and model buffers made
  double draw = 0;
  for (auto _ : state) draw += frame();
  state.counters["draw_ms"] = benchmark::Counter(draw * 1000 / double(state.iterations()));
  state.counters["draw_calls"] = benchmark::Counter(stats.drawCalls);
  state.counters["shadow_draw_calls"] = benchmark::Counter(stats.shadowDrawCalls);
  state.counters["meshes"] = benchmark::Counter(stats.meshes);
  state.counters["triangles"] = benchmark::Counter(stats.triangles);
}
BENCHMARK(BM_RenderedFrame)
    ->ArgNames({"width", "height", "high"})
    ->Args({1280, 720, 0})
    ->Args({1280, 720, 1})
    ->Args({1920, 1080, 0})
    ->Args({1920, 1080, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()  // llvmpipe draws on threads of its own
    ->MinTime(bench::MinTime(3));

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

int main(int argc, char** argv) {
  // Software rendering's speed goes with the cores it may use and the threads llvmpipe starts.
  cpu_set_t cpus;
  CPU_ZERO(&cpus);
  int cores = sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 0;
  benchmark::AddCustomContext("nproc", std::to_string(cores));
  const char* threads = std::getenv("LP_NUM_THREADS");
  benchmark::AddCustomContext("LP_NUM_THREADS", threads ? threads : "unset");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  sharedHost.reset();
  benchmark::Shutdown();
  return 0;
}
