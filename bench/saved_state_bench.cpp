// What a durable save costs: one write-through SQLite write against its floor, the same row committed
// through SQLite's own interface on a file set up as ours is (write-ahead log, synchronous=FULL), and
// against the usual alternative of rewriting the whole key-value map as a JSON file (temp file, fsync,
// rename, folder fsync); and what a read costs in the memory and SQLite stores. The durable writes wait
// on the disk more than on the CPU, so they are timed, and their rates worked out, by the wall clock.
// Durable numbers depend on the disk: set TREVANIX_BENCH_DIR to a folder on the disk in question
// (default: the temp folder).
#include "storage/SavedState.h"
#include "storage/SqliteSavedState.h"

#include "core/Log.h"
#include "device/Clock.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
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
BENCHMARK(BM_SqliteDurableSetInt)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A database handle and its statements, closed on the way out.
class RawDatabase {
 public:
  explicit RawDatabase(const fs::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
      ok_ = false;
  }
  ~RawDatabase() {
    for (sqlite3_stmt* s : statements_) sqlite3_finalize(s);
    sqlite3_close(db_);
  }
  RawDatabase(const RawDatabase&) = delete;
  RawDatabase& operator=(const RawDatabase&) = delete;

  bool ok() const { return ok_; }
  /// Runs SQL that returns no rows worth reading.
  void Exec(const std::string& sql) {
    if (ok_ && sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) ok_ = false;
  }
  /// The first column of the first row of a query; empty when it has none or failed.
  std::string Text(const char* sql) {
    sqlite3_stmt* s = nullptr;
    std::string out;
    if (ok_ && sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
      if (const unsigned char* text = sqlite3_column_text(s, 0)) out = reinterpret_cast<const char*>(text);
    sqlite3_finalize(s);
    return out;
  }
  /// A statement kept for the handle's life; null once anything failed.
  sqlite3_stmt* Prepare(const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (!ok_ || sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) {
      ok_ = false;
      return nullptr;
    }
    statements_.push_back(s);
    return s;
  }
  /// Steps a statement that returns no row, then resets it.
  bool Run(sqlite3_stmt* s) {
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    if (rc != SQLITE_DONE) ok_ = false;
    return ok_;
  }

 private:
  sqlite3* db_ = nullptr;
  std::vector<sqlite3_stmt*> statements_;
  bool ok_ = true;
};

// The floor under BM_SqliteDurableSetInt: one row replaced and committed, with the store's table and
// pragmas, but none of its bookkeeping (pending keys, value map, moved-file check).
void BM_RawSqliteWalCommit(benchmark::State& state) {
  BenchFolder folder;
  RawDatabase db(folder.path() / "save.db");
  const bool wal = db.Text("PRAGMA journal_mode=WAL") == "wal";
  db.Exec("PRAGMA synchronous=FULL");
  db.Exec("PRAGMA journal_size_limit=1048576");
  db.Exec(std::string(engine::SqliteSavedState::kSchema));
  sqlite3_stmt* begin = db.Prepare("BEGIN IMMEDIATE");
  sqlite3_stmt* put = db.Prepare("INSERT OR REPLACE INTO saved_state(key, type, value) VALUES(?1, 'int', ?2)");
  sqlite3_stmt* commit = db.Prepare("COMMIT");
  auto write = [&](const std::string& key, int value) {
    if (!db.ok() || !db.Run(begin)) return false;
    sqlite3_bind_text(put, 1, key.data(), int(key.size()), SQLITE_STATIC);
    sqlite3_bind_int64(put, 2, value);
    return db.Run(put) && db.Run(commit);
  };
  for (int i = 0; i < kKeys; ++i) write(Keys()[size_t(i)], i);
  if (!wal || !db.ok()) {
    state.SkipWithError("the database could not be set up");
    return;
  }
  int i = 0;
  for (auto _ : state) {
    if (!write(Keys()[size_t(i % kKeys)], i)) {
      state.SkipWithError("write failed");
      break;
    }
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RawSqliteWalCommit)->Unit(benchmark::kMicrosecond)->UseRealTime();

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
BENCHMARK(BM_JsonFileDurableRewrite)->Unit(benchmark::kMicrosecond)->UseRealTime();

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
