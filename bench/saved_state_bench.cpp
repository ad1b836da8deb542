// What a durable save costs: one write-through SQLite write against the usual alternative of
// rewriting the whole key-value map as a JSON file (temp file, fsync, rename, folder fsync); and
// what a read costs in the memory and SQLite stores. Durable numbers depend on the disk: set
// TREVANIX_BENCH_DIR to a folder on the disk in question (default: the temp folder).
#include "storage/SavedState.h"
#include "storage/SqliteSavedState.h"

#include "core/Log.h"
#include "device/Clock.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 40;  // about the number of keys a player's save holds

// A fresh folder per benchmark, removed afterwards.
class BenchFolder {
 public:
  BenchFolder() {
    const char* base = std::getenv("TREVANIX_BENCH_DIR");
    const fs::path parent = base != nullptr ? fs::path(base) : fs::temp_directory_path();
    std::string pattern = (parent / "trevanix-bench-XXXXXX").string();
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

const std::vector<std::string>& Keys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> out;
    for (int i = 0; i < kKeys; ++i) out.push_back("LevelNo" + std::to_string(i) + "Chapter0Stars");
    return out;
  }();
  return keys;
}

void Fill(engine::SavedState& store) {
  for (int i = 0; i < kKeys; ++i) store.SetInt(Keys()[size_t(i)], i);
}

bool WriteDurably(const fs::path& file, const std::string& text) {
  const fs::path temp = file.string() + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = ::write(fd, text.data(), text.size()) == ssize_t(text.size()) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (!ok || std::rename(temp.c_str(), file.c_str()) != 0) return false;
  int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return false;
  ok = ::fsync(dir) == 0;
  ::close(dir);
  return ok;
}

void BM_SqliteDurableSetInt(benchmark::State& state) {
  engine::Log::SetConsoleQuietInfo(true);
  BenchFolder folder;
  const engine::SystemClock clock;
  engine::SqliteSavedState store(folder.path() / "save.db", clock);
  Fill(store);
  int i = 0;
  for (auto _ : state) {
    store.SetInt(Keys()[size_t(i % kKeys)], i);
    ++i;
  }
  if (store.status() != engine::SqliteSavedState::Status::Saving) state.SkipWithError("writes failed");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SqliteDurableSetInt)->Unit(benchmark::kMicrosecond);

void BM_JsonFileDurableRewrite(benchmark::State& state) {
  BenchFolder folder;
  const fs::path file = folder.path() / "save.json";
  nlohmann::json map = nlohmann::json::object();
  for (int i = 0; i < kKeys; ++i) map[Keys()[size_t(i)]] = i;
  int i = 0;
  for (auto _ : state) {
    map[Keys()[size_t(i % kKeys)]] = i;
    if (!WriteDurably(file, map.dump())) {
      state.SkipWithError("write failed");
      break;
    }
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_JsonFileDurableRewrite)->Unit(benchmark::kMicrosecond);

void BM_MemoryGetInt(benchmark::State& state) {
  engine::MemorySavedState store;
  Fill(store);
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt(Keys()[size_t(i++ % kKeys)], -1));
}
BENCHMARK(BM_MemoryGetInt);

void BM_SqliteGetInt(benchmark::State& state) {
  BenchFolder folder;
  const engine::SystemClock clock;
  engine::SqliteSavedState store(folder.path() / "save.db", clock);
  Fill(store);
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt(Keys()[size_t(i++ % kKeys)], -1));
}
BENCHMARK(BM_SqliteGetInt);

}  // namespace

BENCHMARK_MAIN();
