// What the device services cost on the calls the game makes: an analytics event appended with one
// O_APPEND write per line (open, write, close) against the usual kept-open stream flushed per line;
// a link opened by starting the opener directly through posix_spawnp against the same opener
// started through a shell; a headless link and the share intent through the bridge stand-in.
// File numbers depend on the disk: set TREVANIX_BENCH_DIR to a folder on the disk in question.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/Log.h"
#include "core/World.h"
#include "device/AndroidJavaClass.h"
#include "device/AndroidJavaObject.h"
#include "device/Device.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;

class BenchFolder {
 public:
  BenchFolder() {
    const char* base = std::getenv("TREVANIX_BENCH_DIR");
    std::string pattern = ((base != nullptr ? fs::path(base) : fs::temp_directory_path()) / "trevanix-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

void Quiet() {
  Log::SetConsoleQuietInfo(true);
  Log::SetConsole(false);
}

const AnalyticsParameters& LevelParameters() {
  static const AnalyticsParameters p = {{"gameplay", 3}};
  return p;
}

void BM_AnalyticsEventAppended(benchmark::State& state) {
  Quiet();
  BenchFolder folder;
  World w;
  DeviceSettings s;
  s.analyticsFile = folder.path() / "analytics.jsonl";
  w.device().Configure(s);
  for (auto _ : state) {
    w.device().LogEvent("c0_LevelComplete", LevelParameters());
    if (w.device().analytics().events().size() > 4096) w.device().analytics().ClearEvents();
  }
}
BENCHMARK(BM_AnalyticsEventAppended)->Unit(benchmark::kMicrosecond);

// Baseline: the same line through an ofstream kept open, flushed per event.
void BM_AnalyticsLineThroughOpenStream(benchmark::State& state) {
  Quiet();
  BenchFolder folder;
  std::ofstream out(folder.path() / "analytics.jsonl", std::ios::app);
  AnalyticsEvent event{std::chrono::system_clock::now(), "c0_LevelComplete", LevelParameters()};
  for (auto _ : state) {
    event.time = std::chrono::system_clock::now();
    out << Analytics::ToJsonLine(event) << '\n';
    out.flush();
  }
}
BENCHMARK(BM_AnalyticsLineThroughOpenStream)->Unit(benchmark::kMicrosecond);

void BM_AnalyticsEventRecordedOnly(benchmark::State& state) {
  Quiet();
  World w;
  for (auto _ : state) {
    w.device().LogEvent("c0_LevelComplete", LevelParameters());
    if (w.device().analytics().events().size() > 4096) w.device().analytics().ClearEvents();
  }
}
BENCHMARK(BM_AnalyticsEventRecordedOnly);

void OpenLinks(benchmark::State& state, std::vector<std::string> opener) {
  Quiet();
  World w;
  DeviceSettings s;
  s.linkMode = LinkMode::Launch;
  s.linkOpener = std::move(opener);
  w.device().Configure(s);
  for (auto _ : state) {
    w.device().OpenURL("https://play.google.com/store/apps/details?id=com.trevanix");
    w.device().links().WaitForOpeners();
  }
}

void BM_LinkOpenerSpawnedDirectly(benchmark::State& state) { OpenLinks(state, {"/usr/bin/true"}); }
BENCHMARK(BM_LinkOpenerSpawnedDirectly)->Unit(benchmark::kMicrosecond);

// Baseline: the same opener behind a shell, as system() or popen() would start it.
void BM_LinkOpenerThroughAShell(benchmark::State& state) { OpenLinks(state, {"/bin/sh", "-c", "/usr/bin/true \"$1\"", "sh"}); }
BENCHMARK(BM_LinkOpenerThroughAShell)->Unit(benchmark::kMicrosecond);

void BM_LinkRecordedHeadless(benchmark::State& state) {
  Quiet();
  World w;
  int n = 0;
  for (auto _ : state) {
    w.device().OpenURL("https://play.google.com/store/apps/details?id=com.trevanix");
    if (++n == 4096) {
      // Requests are kept for tests; start over so memory stays flat.
      state.PauseTiming();
      w.device().links().ClearRequests();
      n = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_LinkRecordedHeadless);

void BM_ShareIntentThroughTheBridge(benchmark::State& state) {
  Quiet();
  World w;
  for (auto _ : state) {
    AndroidJavaClass intentClass("android.content.Intent");
    AndroidJavaObject intent("android.content.Intent");
    intent.Call("setAction", intentClass.GetStatic<std::string>("ACTION_SEND"));
    intent.Call("setType", "text/plain");
    intent.Call("putExtra", intentClass.GetStatic<std::string>("EXTRA_SUBJECT"), "Trevanix");
    intent.Call("putExtra", intentClass.GetStatic<std::string>("EXTRA_TEXT"), "Fight the robots with me");
    AndroidJavaObject activity =
        AndroidJavaClass("com.unity3d.player.UnityPlayer").GetStatic<AndroidJavaObject>("currentActivity");
    activity.Call("startActivity", intentClass.CallStatic<AndroidJavaObject>("createChooser", intent, "Share via"));
    w.device().android().ClearRecords();
  }
}
BENCHMARK(BM_ShareIntentThroughTheBridge)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
