// Time to ready of the front end's scene loads, on the packaged assets: the "MainMenu" scene (load with
// its checks, which read both gameplay scenes' files, then its first frame), against parsing its file
// alone; and a gameplay scene loaded behind the loading screen (a level tapped, frames stepped until the
// continue control shows, the tap, the frame that activates it, the scene's first frame), against loading that scene directly
// over the same menu (both tear the menu down in their timing, the last run's gameplay scene outside it).
// Aim: under 100 ms each.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/Types.h"
#include "core/Log.h"
#include "core/World.h"
#include "device/Clock.h"
#include "frontend/GameplaySceneFacts.h"
#include "level/GameManager.h"
#include "level/SysStringCodec.h"
#include "scene/AssetLibrary.h"
#include "scene/SceneManager.h"
#include "scene/TypeRegistry.h"
#include "storage/SavedState.h"
#include "ui/UiInput.h"

using namespace engine;

namespace {

const char* kLevelButtons[2] = {"Canvas/EpisodeSelectionPanel/Chapter0/Level0", "Canvas/EpisodeSelectionPanel/Chapter1/Level0"};
const char* kScenes[2] = {"GameplayChapter01", "GameplayChapter02"};

/// A World over the packaged assets whose save opens the menu on its main panel, the reward claimed.
std::unique_ptr<World> MenuWorld() {
  app::RegisterAllTypes(TypeRegistry::Global());
  Log::SetConsoleQuietInfo(true);
  auto w = std::make_unique<World>();
  w->SetAssetRoot(TREVANIX_ASSETS);
  w->savedState().SetInt("Sound", 0);  // one-shots would pile up: the frames take no real time
  w->savedState().SetInt("ChapterUnlocked", 2);
  w->savedState().SetString("sysString", level::SysStringCodec::EncodeNow(w->deviceClock()));
  return w;
}

void BM_MainMenuToReady(benchmark::State& state) {
  auto w = MenuWorld();
  SceneManager& scenes = SceneManager::Of(*w);
  for (auto _ : state) {
    if (!scenes.LoadSceneNow("MainMenu")) {
      state.SkipWithError("MainMenu did not load");
      return;
    }
    w->Step(1.0 / 60);
  }
}
BENCHMARK(BM_MainMenuToReady)->Unit(benchmark::kMillisecond);

// Baseline: reading and parsing the scene file, with no object made.
void BM_MainMenuParseOnly(benchmark::State& state) {
  auto w = MenuWorld();
  const std::string file = AssetLibrary::Of(*w).ScenePath("MainMenu");
  for (auto _ : state) {
    LoadError error;
    auto json = AssetLibrary::ReadJson(file, &error);
    benchmark::DoNotOptimize(json);
  }
}
BENCHMARK(BM_MainMenuParseOnly)->Unit(benchmark::kMillisecond);

// The part of the menu's checks that reads the gameplay scenes' files (both chapters, once).
void BM_GameplayFactsRead(benchmark::State& state) {
  auto w = MenuWorld();
  for (auto _ : state)
    for (const char* scene : kScenes) benchmark::DoNotOptimize(frontend::ReadGameplaySceneFacts(*w, scene, nullptr));
}
BENCHMARK(BM_GameplayFactsRead)->Unit(benchmark::kMillisecond);

/// The main menu loaded afresh on its level selection for the chapter, with its first frame; false
/// (with an error) when it does not load. Both gameplay benchmarks start each run from here with their
/// timing paused, so that the gameplay scene of the run before is torn down outside either timing.
bool MenuOnLevelSelection(World& w, int chapter, benchmark::State& state) {
  w.savedState().SetInt("Chapter", chapter);
  if (!SceneManager::Of(w).LoadSceneNow("MainMenu")) {
    state.SkipWithError("MainMenu did not load");
    return false;
  }
  w.Step(1.0 / 60);
  w.FindByPath("Canvas/EpisodeSelectionPanel")->SetActive(true);
  w.FindByPath("Canvas/MainMenuPanel")->SetActive(false);
  return true;
}

void BM_GameplayBehindLoadingScreen(benchmark::State& state) {
  const int chapter = int(state.range(0));
  auto w = MenuWorld();
  SceneManager& scenes = SceneManager::Of(*w);
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!MenuOnLevelSelection(*w, chapter, state)) return;
    state.ResumeTiming();

    UiInput::Click(*w, kLevelButtons[chapter]);
    frames = 0;
    while (!UiInput::Click(*w, "Canvas/Loading/Image/Continue") && frames < 100) {
      w->Step(1.0 / 60);
      ++frames;
    }
    w->Step(1.0 / 60);  // the tap's frame: the scene replaces the menu at its end
    w->Step(1.0 / 60);  // the scene's first frame, as in the direct load
    if (scenes.activeSceneName() != kScenes[chapter] || !level::GameManager::Statics(*w).instance) {
      state.SkipWithError("the gameplay scene did not become active");
      return;
    }
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_GameplayBehindLoadingScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Baseline: the same scene loaded at once over the same menu, with its first frame.
void BM_GameplayDirect(benchmark::State& state) {
  const int chapter = int(state.range(0));
  auto w = MenuWorld();
  SceneManager& scenes = SceneManager::Of(*w);
  for (auto _ : state) {
    state.PauseTiming();
    if (!MenuOnLevelSelection(*w, chapter, state)) return;
    state.ResumeTiming();

    if (!scenes.LoadSceneNow(kScenes[chapter])) {
      state.SkipWithError("the gameplay scene did not load");
      return;
    }
    w->Step(1.0 / 60);
    if (scenes.activeSceneName() != kScenes[chapter] || !level::GameManager::Statics(*w).instance) {
      state.SkipWithError("the gameplay scene did not become active");
      return;
    }
  }
}
BENCHMARK(BM_GameplayDirect)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
