#include "storage/SqliteSavedState.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include "core/Log.h"
#include "device/Clock.h"
#include "storage/detail/SaveFileHeader.h"
#include "storage/detail/SaveFileLock.h"
#include "storage/detail/SaveSalvage.h"
#include "storage/detail/SideFiles.h"
#include "storage/detail/SqliteHandle.h"

namespace engine {

namespace fs = std::filesystem;
using detail::ColumnText;
using detail::Describe;
using detail::Exec;
using detail::Prepare;
using detail::Statement;

namespace {

// The log never grows past this once checkpointed, so a full disk frees up again.
constexpr const char* kJournalSizeLimit = "PRAGMA journal_size_limit=1048576";

// A file URI for SQLite: every byte outside the unreserved set is percent-encoded.
std::string UriOf(const fs::path& file, std::string_view query) {
  std::string uri = "file:";
  for (char byte : file.string()) {
    const auto c = static_cast<unsigned char>(byte);  // isalnum needs the byte as unsigned
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += byte;
    } else {
      uri += fmt::format("%{:02X}", c);
    }
  }
  uri += '?';
  uri += query;
  return uri;
}

}  // namespace

struct SqliteSavedState::Connection {
  sqlite3* db = nullptr;
  Statement put, begin, commit, rollback;

  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() {
    // Statements are finalized before the handle closes.
    for (Statement* s : {&put, &begin, &commit, &rollback}) s->Finalize();
    sqlite3_close_v2(db);
  }
};

struct SqliteSavedState::ConnectResult {
  enum Kind {
    Connected,   ///< connection is set; the file is ours and whole (and its rows loaded when asked)
    ReadOnly,    ///< the rows were loaded, but the file cannot be written now
    Damaged,     ///< the file is not a save of ours, or is broken
    Newer,       ///< a save of a newer format
    Unreadable,  ///< the file exists but cannot be read
    Busy,        ///< another program holds a lock on it past the wait
    InUse,       ///< another game has it
    Unreachable  ///< no progress is in the way, but the file cannot be created or written now
  };
  Kind kind;
  std::string reason;
  std::unique_ptr<Connection> connection;
};

namespace {

// Only the file's own bytes decide damage; a lock, a full disk or an I/O error leave it where it is.
bool IsDamage(int code) { return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB; }
bool IsBusy(int code) { return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED; }

// An SQLite failure as it stood when it happened (a later call resets the handle's message).
struct Failure {
  int code = SQLITE_OK;
  std::string message;
  explicit operator bool() const { return code != SQLITE_OK; }
};

Failure FailureOf(sqlite3* db, int rc) {
  if (db == nullptr) return {rc, sqlite3_errstr(rc)};
  return {sqlite3_extended_errcode(db) != SQLITE_OK ? sqlite3_extended_errcode(db) : rc, Describe(db)};
}

// Checks that the file holds our one table and nothing else, and that the table is whole, every row
// in key order and within the table's constraints; `problem` says what is wrong when it is not.
Failure CheckFile(sqlite3* db, std::string& problem) {
  Statement query;
  int rc = Prepare(db, "SELECT type, name, sql FROM sqlite_schema", query);
  if (rc != SQLITE_OK) return FailureOf(db, rc);
  int rows = 0;
  bool ours = false;
  while ((rc = sqlite3_step(query.stmt)) == SQLITE_ROW) {
    ++rows;
    ours = ColumnText(query.stmt, 0) == "table" && ColumnText(query.stmt, 1) == "saved_state" &&
           ColumnText(query.stmt, 2) == SqliteSavedState::kSchema;
  }
  if (rc != SQLITE_DONE) return FailureOf(db, rc);
  if (rows != 1 || !ours) {
    problem = "its tables are not the saved-state table";
    return {};
  }
  // The full check, not the quick one: only it finds rows out of key order or a key stored twice.
  if ((rc = Prepare(db, "PRAGMA integrity_check", query)) != SQLITE_OK) return FailureOf(db, rc);
  std::vector<std::string> problems;
  while ((rc = sqlite3_step(query.stmt)) == SQLITE_ROW) problems.push_back(ColumnText(query.stmt, 0));
  if (rc != SQLITE_DONE) return FailureOf(db, rc);
  if (problems.size() != 1 || problems[0] != "ok") {
    problem = "integrity check: " + (problems.empty() ? std::string("no result") : problems[0]);
    return {};
  }
  // SQLite leaves CHECK constraints out of the check on a read-only connection.
  rc = Prepare(db,
               "SELECT key FROM saved_state WHERE NOT coalesce((type = 'int' AND typeof(value) = 'integer') OR "
               "(type = 'string' AND typeof(value) = 'text'), 0) LIMIT 1",
               query);
  if (rc != SQLITE_OK) return FailureOf(db, rc);
  if ((rc = sqlite3_step(query.stmt)) == SQLITE_ROW) {
    problem = fmt::format("CHECK constraint failed in saved_state for \"{}\"", ColumnText(query.stmt, 0));
  } else if (rc != SQLITE_DONE) {
    return FailureOf(db, rc);
  }
  return {};
}

// Reads every row; a value that fits neither type stays in the map as unreadable, with a warning.
template <class Values>
Failure LoadRows(sqlite3* db, Values& out) {
  using Value = typename Values::mapped_type;
  Statement query;
  int rc = Prepare(db, "SELECT key, type, value FROM saved_state", query);
  if (rc != SQLITE_OK) return FailureOf(db, rc);
  Values values;
  std::vector<std::string> warnings;
  while ((rc = sqlite3_step(query.stmt)) == SQLITE_ROW) {
    std::string key = ColumnText(query.stmt, 0);
    const std::string type = ColumnText(query.stmt, 1);
    const int storage = sqlite3_column_type(query.stmt, 2);
    Value value;  // stays "unreadable" unless it fits its type
    if (type == "int" && storage == SQLITE_INTEGER) {
      const long long n = sqlite3_column_int64(query.stmt, 2);
      if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) {
        value = int(n);
      } else {
        warnings.push_back(
            fmt::format("Saved value of \"{}\" ({}) does not fit a 32-bit integer; it reads as the default", key, n));
      }
    } else if (type == "string" && storage == SQLITE_TEXT) {
      value = ColumnText(query.stmt, 2);
    } else {
      warnings.push_back(fmt::format("Saved value of \"{}\" is not a valid {}; it reads as the default", key, type));
    }
    values.insert_or_assign(std::move(key), std::move(value));
  }
  if (rc != SQLITE_DONE) return FailureOf(db, rc);
  for (const std::string& w : warnings) Log::Warning(w);
  out = std::move(values);
  return {};
}

// A read-only look at a file, which writes nothing into it or beside it: without a log to replay
// SQLite reads it as immutable, taking no lock file; with one it needs its shared-memory index,
// which is removed again when it was not there before.
class ReadOnlyLook {
 public:
  ReadOnlyLook(const fs::path& file, std::chrono::milliseconds busyWait) : shm_(detail::WithSuffix(file, "-shm")) {
    const bool hasLog = detail::SizeOf(detail::WithSuffix(file, "-wal")) > 0;
    shmWasThere_ = detail::Exists(shm_);
    const std::string uri = UriOf(file, hasLog ? "mode=ro" : "mode=ro&immutable=1");
    const int rc = sqlite3_open_v2(uri.c_str(), &db_.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) {
      failure_ = FailureOf(db_.db, rc);
      return;
    }
    sqlite3_extended_result_codes(db_.db, 1);
    sqlite3_busy_timeout(db_.db, int(busyWait.count()));
  }
  ~ReadOnlyLook() {
    sqlite3_close_v2(db_.db);
    db_.db = nullptr;
    std::error_code ec;
    if (!shmWasThere_) fs::remove(shm_, ec);
  }
  ReadOnlyLook(const ReadOnlyLook&) = delete;
  ReadOnlyLook& operator=(const ReadOnlyLook&) = delete;

  sqlite3* db() const { return db_.db; }
  const Failure& failure() const { return failure_; }

 private:
  detail::Database db_;
  fs::path shm_;
  bool shmWasThere_ = false;
  Failure failure_;
};

}  // namespace

SqliteSavedState::SqliteSavedState(fs::path file, const Clock& clock, Options options)
    : file_(std::move(file)), clock_(clock), options_(options), lock_(std::make_unique<detail::SaveFileLock>()) {
  Open();
}

SqliteSavedState::~SqliteSavedState() {
  // A batch left open is half a change: all or nothing.
  if (batchDepth_ == 0 && !pending_.empty()) Flush();
  CloseConnection();
  lock_->Release();
}

void SqliteSavedState::Open() {
  Values loaded;
  ConnectResult result{ConnectResult::Unreachable, {}, nullptr};
  for (int attempt = 0; attempt < std::max(1, options_.openAttempts); ++attempt) {
    result = Connect(&loaded);
    if (result.kind != ConnectResult::Busy) break;
  }
  switch (result.kind) {
    case ConnectResult::Connected:
      connection_ = std::move(result.connection);
      Reset(std::move(loaded));
      return;
    case ConnectResult::ReadOnly:
      Reset(std::move(loaded));
      failing_ = true;
      Log::Errorf(
          "Save file {} can be read but not written ({}); playing on its saved progress, keeping changes in memory "
          "and saving them once it can be written",
          file_.string(), result.reason);
      return;
    case ConnectResult::Damaged:
      ReplaceDamaged(result.reason);
      return;
    case ConnectResult::Newer:
    case ConnectResult::Unreadable:
    case ConnectResult::Busy:
      Divert(result.reason);
      return;
    case ConnectResult::InUse:
      inUse_ = true;
      lock_->Release();
      Log::Errorf("Save file {} is in use by another Trevanix game ({}); this one neither reads nor saves it",
                  file_.string(), result.reason);
      return;
    case ConnectResult::Unreachable:
      failing_ = true;
      Log::Errorf("Cannot open the save file {} ({}); progress is kept in memory and every change retries saving",
                  file_.string(), result.reason);
      return;
  }
}

SqliteSavedState::ConnectResult SqliteSavedState::Connect(Values* loaded) {
  const fs::path& file = target();
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);

  std::string error;
  switch (lock_->Acquire(file, options_.busyWait, error)) {
    case detail::SaveFileLock::Result::Locked: break;
    case detail::SaveFileLock::Result::Missing: return {ConnectResult::Unreachable, error, nullptr};
    case detail::SaveFileLock::Result::Unreadable: return {ConnectResult::Unreadable, error, nullptr};
    case detail::SaveFileLock::Result::InUse: return {ConnectResult::InUse, error, nullptr};
  }
  std::string header;
  if (!lock_->ReadStart(header, detail::kHeaderSize, error)) return {ConnectResult::Unreadable, error, nullptr};
  const detail::HeaderVerdict verdict = detail::JudgeHeader(
      header, lock_->Size(), detail::SizeOf(detail::WithSuffix(file, "-wal")), kApplicationId, kSchemaVersion);
  if (verdict.kind == detail::HeaderVerdict::Damaged) return {ConnectResult::Damaged, verdict.reason, nullptr};
  if (verdict.kind == detail::HeaderVerdict::Newer) return {ConnectResult::Newer, verdict.reason, nullptr};
  const bool fresh = verdict.kind == detail::HeaderVerdict::Empty;

  auto classify = [&](const Failure& f) -> ConnectResult {
    if (IsDamage(f.code)) return {ConnectResult::Damaged, f.message, nullptr};
    if (IsBusy(f.code)) return {ConnectResult::Busy, f.message, nullptr};
    return {ConnectResult::Unreadable, f.message, nullptr};
  };
  if (!fresh) {
    // Our save only ever uses a write-ahead log: a rollback journal beside it was left by another
    // program, and opening the file to write would replay it.
    if (detail::SizeOf(detail::WithSuffix(file, "-journal")) > 0)
      return {ConnectResult::Damaged, "a journal of an unfinished change by another program", nullptr};
    ReadOnlyLook look(file, options_.busyWait);
    if (look.failure()) return classify(look.failure());
    std::string problem;
    if (Failure f = CheckFile(look.db(), problem)) return classify(f);
    if (!problem.empty()) return {ConnectResult::Damaged, std::move(problem), nullptr};
  }

  // The file is ours and whole, or new: from here on a failure is its being out of reach.
  auto connection = std::make_unique<Connection>();
  sqlite3*& db = connection->db;
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  auto fail = [&](const Failure& f) -> ConnectResult {
    if (IsBusy(f.code) || IsDamage(f.code)) return classify(f);
    if (fresh || loaded == nullptr) return {ConnectResult::Unreachable, f.message, nullptr};
    connection.reset();
    // The progress can still be played from while the file cannot be written.
    ReadOnlyLook look(file, options_.busyWait);
    if (look.failure()) return classify(look.failure());
    if (Failure g = LoadRows(look.db(), *loaded)) return classify(g);
    return {ConnectResult::ReadOnly, f.message, nullptr};
  };
  if (rc != SQLITE_OK) return fail(FailureOf(db, rc));
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, int(options_.busyWait.count()));

  Statement query;
  if ((rc = Prepare(db, "PRAGMA journal_mode=WAL", query)) != SQLITE_OK) return fail(FailureOf(db, rc));
  if ((rc = sqlite3_step(query.stmt)) != SQLITE_ROW) return fail(FailureOf(db, rc));
  if (ColumnText(query.stmt, 0) != "wal") return fail({SQLITE_CANTOPEN, "cannot switch to a write-ahead log"});
  query.Finalize();
  if ((rc = Exec(db, "PRAGMA synchronous=FULL")) != SQLITE_OK || (rc = Exec(db, kJournalSizeLimit)) != SQLITE_OK)
    return fail(FailureOf(db, rc));

  if (fresh) {
    const std::string create =
        fmt::format("BEGIN IMMEDIATE; PRAGMA application_id={}; PRAGMA user_version={}; {}; COMMIT", kApplicationId,
                    kSchemaVersion, kSchema);
    if ((rc = Exec(db, create.c_str())) != SQLITE_OK) {
      const Failure f = FailureOf(db, rc);
      Exec(db, "ROLLBACK");
      return fail(f);
    }
    // The header's application id then stands in the file itself, where the next start judges it.
    Exec(db, "PRAGMA wal_checkpoint(TRUNCATE)");
    // SQLite syncs the folder for its journals but not for a new database file.
    detail::SyncFolder(file);
  }
  if (loaded != nullptr) {
    if (Failure f = LoadRows(db, *loaded)) return fail(f);
  }
  if (sqlite3_db_readonly(db, "main") == 1) {
    // SQLite opens a write-protected file read-only.
    return {loaded != nullptr ? ConnectResult::ReadOnly : ConnectResult::Unreachable, "the file is read-only",
            nullptr};
  }

  const unsigned persistent = SQLITE_PREPARE_PERSISTENT;
  if ((rc = Prepare(db, "INSERT OR REPLACE INTO saved_state(key, type, value) VALUES(?1, ?2, ?3)", connection->put,
                    persistent)) != SQLITE_OK ||
      (rc = Prepare(db, "BEGIN IMMEDIATE", connection->begin, persistent)) != SQLITE_OK ||
      (rc = Prepare(db, "COMMIT", connection->commit, persistent)) != SQLITE_OK ||
      (rc = Prepare(db, "ROLLBACK", connection->rollback, persistent)) != SQLITE_OK)
    return fail(FailureOf(db, rc));
  return {ConnectResult::Connected, {}, std::move(connection)};
}

SqliteSavedState::Status SqliteSavedState::status() const {
  if (inUse_) return Status::InUse;
  if (memoryOnly_) return Status::MemoryOnly;
  if (failing_) return Status::Failing;
  return divertedTo_.empty() ? Status::Saving : Status::Diverted;
}

bool SqliteSavedState::ReplaceDamaged(const std::string& damage) {
  const fs::path file = target();
  // No connection is open here, so releasing the lock drops no lock of SQLite's.
  lock_->Release();
  const detail::MoveResult moved = detail::MoveAside(file, clock_.NowUtc());
  if (!moved.error.empty()) {
    memoryOnly_ = true;
    Log::Errorf(
        "Save file {} is damaged ({}) and could not be moved to {} ({}); it is left untouched, and this session's "
        "progress is kept in memory only and will not be saved",
        file.string(), damage, moved.target.string(), moved.error);
    return false;
  }
  const detail::Salvage salvage = detail::SalvageRows(moved.target, kApplicationId);

  // What still reads joins what this session holds; the session's own values win.
  auto merge = [&](Values carried) {
    for (const auto& [key, value] : values()) carried.insert_or_assign(key, value);
    Reset(std::move(carried));
  };
  ConnectResult fresh = Connect(nullptr);
  std::string error = fresh.reason;
  if (fresh.connection) {
    connection_ = std::move(fresh.connection);
    sqlite3* db = connection_->db;
    Statement insert;
    bool ok = Exec(db, "BEGIN IMMEDIATE") == SQLITE_OK &&
              Prepare(db, "INSERT INTO saved_state(key, type, value) VALUES(?1, ?2, ?3)", insert) == SQLITE_OK;
    for (size_t i = 0; ok && i < salvage.rows.size(); ++i) {
      const detail::SalvagedRow& row = salvage.rows[i];
      sqlite3_bind_text(insert.stmt, 1, row.key.data(), int(row.key.size()), SQLITE_STATIC);
      sqlite3_bind_text(insert.stmt, 2, row.isInt ? "int" : "string", -1, SQLITE_STATIC);
      if (row.isInt) {
        sqlite3_bind_int64(insert.stmt, 3, row.number);
      } else {
        sqlite3_bind_text(insert.stmt, 3, row.text.data(), int(row.text.size()), SQLITE_STATIC);
      }
      ok = sqlite3_step(insert.stmt) == SQLITE_DONE;
      sqlite3_reset(insert.stmt);
    }
    insert.Finalize();
    ok = ok && Exec(db, "COMMIT") == SQLITE_OK;
    Values carried;
    ok = ok && !LoadRows(db, carried);
    if (ok) {
      merge(std::move(carried));
    } else {
      error = Describe(db);
      Exec(db, "ROLLBACK");
      CloseConnection();
    }
  }
  if (!connection_) {
    // The rows stay in memory and reach the fresh file with the first write that gets through.
    Values carried;
    for (const detail::SalvagedRow& row : salvage.rows) {
      if (!row.isInt) {
        carried.emplace(row.key, row.text);
      } else if (row.number >= std::numeric_limits<int>::min() && row.number <= std::numeric_limits<int>::max()) {
        carried.emplace(row.key, int(row.number));
      }
    }
    merge(std::move(carried));
    MarkAllPending();
    failing_ = true;
    Log::Errorf(
        "Save file {} is damaged ({}); kept it as {}, but a fresh save cannot be created ({}); progress is kept "
        "in memory and every change retries saving",
        file.string(), damage, moved.target.string(), error);
    return false;
  }
  Log::Errorf("Save file {} is damaged ({}); kept it as {} and started a fresh save with the {} values that still read",
              file.string(), damage, moved.target.string(), salvage.rows.size());
  if (!salvage.dropped.empty())
    Log::Warningf("Values left behind in {}: {}", moved.target.string(), fmt::join(salvage.dropped, ", "));
  return true;
}

void SqliteSavedState::Divert(const std::string& why) {
  lock_->Release();
  divertedTo_ = detail::FreeSideName(file_, "unsaved", clock_.NowUtc());
  Log::Errorf("Save file {} cannot be read ({}); it is left untouched, and this session's progress is saved to {}",
              file_.string(), why, divertedTo_.string());
}

bool SqliteSavedState::Reconnect(std::string& reason) {
  ConnectResult result = Connect(nullptr);
  switch (result.kind) {
    case ConnectResult::Connected:
      connection_ = std::move(result.connection);
      break;
    case ConnectResult::Damaged:
      if (!ReplaceDamaged(result.reason)) {
        reason = result.reason;
        return false;
      }
      break;
    case ConnectResult::Newer:
    case ConnectResult::Unreadable:
      if (divertedTo_.empty()) {
        // Something else now stands at the path: it is not ours to overwrite.
        Divert(result.reason);
        return Reconnect(reason);
      }
      [[fallthrough]];
    default:
      reason = std::move(result.reason);
      return false;
  }
  MarkAllPending();
  return true;
}

void SqliteSavedState::MarkAllPending() {
  for (const auto& [key, value] : values())
    if (!std::holds_alternative<std::monostate>(value)) pending_.insert(key);
}

void SqliteSavedState::Written(const std::string& key, const Value&) {
  pending_.insert(key);
  if (batchDepth_ == 0) Flush();
}

void SqliteSavedState::BeginBatch() { ++batchDepth_; }

void SqliteSavedState::EndBatch() {
  if (batchDepth_ > 0 && --batchDepth_ == 0 && !pending_.empty()) Flush();
}

std::vector<std::string> SqliteSavedState::UnsavedKeys() const {
  std::vector<std::string> keys;
  for (const std::string& key : pending_) {
    auto it = values().find(key);
    if (it != values().end() && !std::holds_alternative<std::monostate>(it->second)) keys.push_back(key);
  }
  return keys;
}

bool SqliteSavedState::Retry() {
  if (batchDepth_ == 0 && !pending_.empty()) Flush();
  return UnsavedKeys().empty();
}

std::string SqliteSavedState::ConnectionPragma(std::string_view name) const {
  if (!connection_ || name.empty() ||
      !std::all_of(name.begin(), name.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '_'; }))
    return {};
  std::string out;
  return detail::QueryText(connection_->db, fmt::format("PRAGMA {}", name), out) ? out : std::string();
}

void SqliteSavedState::Flush() {
  if (memoryOnly_ || inUse_) return;
  if (connection_) {
    int moved = 0;
    if (sqlite3_file_control(connection_->db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved) {
      // Writes would go to a file nobody can find again.
      Log::Warningf("Save file {} was moved or removed while the game ran; saving every value to a new file there",
                    target().string());
      CloseConnection();
    }
  }
  std::string reason;
  if (!connection_ && !Reconnect(reason)) {
    if (!memoryOnly_) ReportFailure(reason);
    return;
  }
  if (!WritePending(reason)) {
    // A fresh connection next time also recovers from a handle that went bad; the checkpoint on the
    // way out gives the log's space back.
    CloseConnection();
    ReportFailure(reason);
    return;
  }
  if (failing_) {
    failing_ = false;
    Log::Warningf("Saving to {} works again", target().string());
  }
}

// Writes all pending keys or none: pending_ is cleared only after COMMIT, so a failure at any step
// leaves the full set for the next try.
bool SqliteSavedState::WritePending(std::string& reason) {
  Connection& c = *connection_;
  auto failed = [&] {
    reason = Describe(c.db);
    // Autocommit is off only inside a transaction. If BEGIN failed, or SQLite already rolled back
    // by itself, there is nothing to undo. The message is read first because the rollback may
    // replace it.
    if (!sqlite3_get_autocommit(c.db)) {
      sqlite3_step(c.rollback.stmt);
      sqlite3_reset(c.rollback.stmt);
    }
    return false;
  };
  int rc = sqlite3_step(c.begin.stmt);
  sqlite3_reset(c.begin.stmt);
  if (rc != SQLITE_DONE) return failed();
  for (const std::string& key : pending_) {
    auto it = values().find(key);
    if (it == values().end()) continue;
    sqlite3_stmt* put = c.put.stmt;
    // SQLITE_STATIC makes SQLite use the bytes without copying them; the strings in pending_ and
    // values() stay unchanged until the bindings are cleared below.
    sqlite3_bind_text(put, 1, key.data(), int(key.size()), SQLITE_STATIC);
    if (const int* n = std::get_if<int>(&it->second)) {
      sqlite3_bind_text(put, 2, "int", 3, SQLITE_STATIC);
      sqlite3_bind_int64(put, 3, *n);
    } else if (const std::string* s = std::get_if<std::string>(&it->second)) {
      sqlite3_bind_text(put, 2, "string", 6, SQLITE_STATIC);
      sqlite3_bind_text(put, 3, s->data(), int(s->size()), SQLITE_STATIC);
    } else {
      continue;
    }
    rc = sqlite3_step(put);
    // rc already holds the result; the reset readies the statement for the next key.
    sqlite3_reset(put);
    sqlite3_clear_bindings(put);
    if (rc != SQLITE_DONE) return failed();
  }
  rc = sqlite3_step(c.commit.stmt);
  sqlite3_reset(c.commit.stmt);
  if (rc != SQLITE_DONE) return failed();
  pending_.clear();
  return true;
}

void SqliteSavedState::ReportFailure(const std::string& reason) {
  if (failing_) return;
  failing_ = true;
  Log::Errorf("Cannot save to {} ({}); progress is kept in memory and every change retries saving",
              target().string(), reason);
}

void SqliteSavedState::CloseConnection() {
  if (!connection_) return;
  Exec(connection_->db, "PRAGMA wal_checkpoint(TRUNCATE)");
  connection_.reset();
}

std::unique_ptr<SavedState> OpenSavedState(const fs::path& file) {
  // Static because the store keeps only a reference to the clock.
  static const SystemClock clock;
  return std::make_unique<SqliteSavedState>(file, clock);
}

// Takes the first that applies: an absolute XDG_DATA_HOME, a non-empty HOME, the home folder in
// the user database, or a folder under the current directory.
fs::path DefaultSaveFile() {
  fs::path folder;
  // XDG asks to ignore a relative XDG_DATA_HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && fs::path(xdg).is_absolute()) {
    folder = fs::path(xdg) / "trevanix";
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    folder = fs::path(home) / ".local" / "share" / "trevanix";
  } else if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr) {
    folder = fs::path(user->pw_dir) / ".local" / "share" / "trevanix";
  } else {
    folder = fs::path("trevanix");
  }
  std::error_code ec;
  fs::create_directories(folder, ec);
  // Only a warning, since the path is returned anyway and the store tries to create the folder
  // again when it opens the file.
  if (ec) Log::Warningf("Cannot create the save folder {} ({})", folder.string(), ec.message());
  return folder / "save.db";
}

}  // namespace engine
