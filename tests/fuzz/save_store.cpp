// Opens the save store on arbitrary bytes: it must never crash, and afterwards the file is either
// used, every row in it fitting the table, or moved aside.
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/Log.h"
#include "device/Clock.h"
#include "storage/SqliteSavedState.h"

namespace fs = std::filesystem;

namespace {

const fs::path& Folder() {
  static const fs::path folder = [] {
    std::string pattern = (fs::temp_directory_path() / "trevanix-fuzz-save-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return fs::path(pattern);
  }();
  return folder;
}

std::string Text(sqlite3* db, const char* sql) {
  sqlite3_stmt* st = nullptr;
  std::string out = "<error>";
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK) {
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
      const unsigned char* t = sqlite3_column_text(st, 0);
      out = t != nullptr ? reinterpret_cast<const char*>(t) : "";
    }
    if (rc == SQLITE_DONE) out = "<none>";
  }
  sqlite3_finalize(st);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (engine::Log::SetConsole(false), true);
  (void)quiet;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(Folder(), ec)) fs::remove_all(entry.path(), ec);
  const fs::path file = Folder() / "save.db";
  // The first byte splits the input into the database and a write-ahead log beside it.
  std::size_t walBytes = size > 0 ? std::size_t(data[0]) * size / 256 : 0;
  const std::uint8_t* bytes = size > 0 ? data + 1 : data;
  const std::size_t dbBytes = size > 0 ? size - 1 - std::min(walBytes, size - 1) : 0;
  walBytes = size > 0 ? size - 1 - dbBytes : 0;
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes), std::streamsize(dbBytes));
  if (walBytes > 0)
    std::ofstream(file.string() + "-wal", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes + dbBytes), std::streamsize(walBytes));

  const engine::ManualClock clock{std::chrono::system_clock::time_point{}};
  {
    engine::SqliteSavedState store(file, clock, {std::chrono::milliseconds(0), 1});
    store.GetInt("TotalCash", 0);
    store.SetInt("TotalCash", 1);
    store.SetString("sysString", "-1");
  }
  bool movedAside = false;
  fs::path written = file;  // a save the game must not touch (a newer one) sends the session beside it
  for (const auto& entry : fs::directory_iterator(Folder(), ec)) {
    const std::string name = entry.path().filename().string();
    movedAside = movedAside || name.find(".damaged-") != std::string::npos;
    if (name.find(".unsaved-") != std::string::npos && name.find("-wal") == std::string::npos &&
        name.find("-shm") == std::string::npos)
      written = entry.path();
  }

  sqlite3* db = nullptr;
  if (sqlite3_open_v2(written.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    const std::string integrity = Text(db, "PRAGMA integrity_check");
    const std::string misfit = Text(db,
                                    "SELECT key FROM saved_state WHERE NOT coalesce((type = 'int' AND typeof(value) = "
                                    "'integer') OR (type = 'string' AND typeof(value) = 'text'), 0) LIMIT 1");
    const std::string cash = Text(db, "SELECT value FROM saved_state WHERE key = 'TotalCash'");
    // Used or moved aside: either way the file at the path is a whole save holding the session's write.
    if (integrity != "ok" || misfit != "<none>" || cash != "1") {
      std::fprintf(stderr, "save left broken (moved aside: %d): integrity %s, misfit %s, cash %s\n", movedAside,
                   integrity.c_str(), misfit.c_str(), cash.c_str());
      std::abort();
    }
  }
  sqlite3_close(db);
  return 0;
}
