/*
 * Keeps the base class's in-memory map in step with one SQLite file. Opening examines an existing
 * file through a read-only connection, then connects for writing and loads the rows; a damaged
 * file is moved aside and a fresh one made. Each write adds its key to pending_, and Flush commits
 * all pending keys in one transaction. A failed commit drops the connection but keeps the keys, so
 * the next write reconnects and saves the whole map again.
 */
#include "storage/SqliteSavedState.h"

#include "core/Log.h"
#include "device/Clock.h"

#include <date/date.h>
#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Files SQLite keeps beside the database; they belong to it and move with it, and a stale one left
// at the path would be replayed into the fresh database.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// symlink_status looks at the link itself, so a symlink whose target is gone still counts as
// existing.
bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
  fs::path out = path;
  out += suffix;
  return out;
}

// Makes renames and newly created files in the folder durable.
void SyncFolder(const fs::path& file) {
  fs::path folder = file.parent_path();
  // A bare file name has an empty parent path, which stands for the current directory.
  if (folder.empty()) folder = ".";
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Returns 0 or an errno; never replaces an existing target.
int RenameNoReplace(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  int error = errno;
  // ENOSYS means the kernel lacks the call, EINVAL that the file system lacks the flag; any other
  // error is a real failure of the rename.
  if (error != EINVAL && error != ENOSYS) return error;
  // File systems without RENAME_NOREPLACE: the name was checked free just before.
  if (Exists(to)) return EEXIST;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// target is filled in on failure too, so the log can name where the file was meant to go.
struct MoveResult {
  fs::path target;
  std::string error;  // empty on success
};

// Tries the time-stamped name first, then the same name with -2, -3 and so on up to -10000. Either
// the database and its companions all end up under the new name, or an error is returned.
MoveResult MoveAside(const fs::path& file, std::chrono::system_clock::time_point now) {
  const std::string base =
      file.string() + ".damaged-" + date::format("%Y%m%dT%H%M%SZ", std::chrono::floor<std::chrono::seconds>(now));
  for (int n = 1; n <= 10000; ++n) {
    const fs::path target = n == 1 ? fs::path(base) : fs::path(fmt::format("{}-{}", base, n));
    bool taken = Exists(target);
    // The companions are renamed along with the database, so a name is free only when its -wal,
    // -shm and -journal names are free as well.
    for (const char* c : kCompanions) taken = taken || Exists(WithSuffix(target, c));
    if (taken) continue;

    if (int error = RenameNoReplace(file, target); error != 0) {
      // The name was taken between the check and the rename; the next number is tried.
      if (error == EEXIST) continue;
      return {target, std::strerror(error)};
    }
    // Records each rename done so far, so that a later failure can undo them in reverse order.
    std::vector<std::pair<fs::path, fs::path>> moved{{file, target}};
    for (const char* c : kCompanions) {
      const fs::path from = WithSuffix(file, c);
      if (!Exists(from)) continue;
      if (int error = RenameNoReplace(from, WithSuffix(target, c)); error != 0) {
        // Half a move would leave a journal that does not match its database: undo it.
        for (auto it = moved.rbegin(); it != moved.rend(); ++it) RenameNoReplace(it->second, it->first);
        return {target, fmt::format("{}: {}", from.string(), std::strerror(error))};
      }
      moved.emplace_back(from, WithSuffix(target, c));
    }
    SyncFolder(file);
    return {target, {}};
  }
  return {fs::path(base), "no free name"};
}

// Call this before using db again: the next SQLite call may replace the stored error. The errno
// part adds the system's cause when there is one.
std::string Describe(sqlite3* db) {
  std::string text = sqlite3_errmsg(db);
  if (int error = sqlite3_system_errno(db); error != 0) text += fmt::format(" ({})", std::strerror(error));
  return text;
}

// Owns one prepared statement. Finalizing null does nothing, so an unused Statement is fine;
// copying is barred because two owners would finalize the same statement.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(stmt); }
};

// Frees whatever out held first, so one Statement can serve several queries in turn. After a
// failure out.stmt is null.
int Prepare(sqlite3* db, std::string_view sql, Statement& out, unsigned flags = 0) {
  sqlite3_finalize(out.stmt);
  out.stmt = nullptr;
  return sqlite3_prepare_v3(db, sql.data(), int(sql.size()), flags, &out.stmt, nullptr);
}

// Runs a statement that returns nothing of interest; SQLITE_OK when it completed.
int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

}  // namespace

struct SqliteSavedState::Connection {
  sqlite3* db = nullptr;
  Statement put, begin, commit, rollback;

  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() {
    // Statements are finalized before the handle closes.
    for (Statement* s : {&put, &begin, &commit, &rollback}) {
      sqlite3_finalize(s->stmt);
      // The members' own destructors run after this body; with null they do not finalize the
      // statement a second time.
      s->stmt = nullptr;
    }
    sqlite3_close_v2(db);
  }
};

struct SqliteSavedState::ConnectResult {
  std::unique_ptr<Connection> connection;
  bool damaged = false;  // when connection is null: the file is unusable, as opposed to unreachable
  std::string reason;
};

// The three outcomes of Connect: connected, and the loaded rows become the map; damaged, and the
// file is replaced while the map stays empty; unreachable, and the store starts empty in memory.
// Setting failing_ in the last case also keeps ReportFailure quiet until a write has succeeded.
SqliteSavedState::SqliteSavedState(fs::path file, const Clock& clock) : file_(std::move(file)), clock_(clock) {
  Values loaded;
  ConnectResult result = Connect(&loaded);
  if (result.connection) {
    connection_ = std::move(result.connection);
    Reset(std::move(loaded));
  } else if (result.damaged) {
    ReplaceDamaged(result.reason);
  } else {
    failing_ = true;
    Log::Errorf("Cannot open the save file {} ({}); progress is kept in memory and every change retries saving",
                file_.string(), result.reason);
  }
}

SqliteSavedState::~SqliteSavedState() = default;

// memoryOnly_ outranks failing_ and is not cleared again, as Written then returns before trying
// the file.
SqliteSavedState::Status SqliteSavedState::status() const {
  if (memoryOnly_) return Status::MemoryOnly;
  return failing_ ? Status::Failing : Status::Saving;
}

namespace {

// Steers Connect: Ours is opened as it is, Empty gets the schema, Damaged is moved aside, and
// Unreachable is left in place for a later retry.
enum class Verdict { Ours, Empty, Damaged, Unreachable };

struct Examination {
  Verdict verdict;
  std::string reason;
};

// All bytes of a text column, NULs included.
std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const unsigned char* t = sqlite3_column_text(stmt, column);
  if (t == nullptr) return {};
  // The length must be asked for after sqlite3_column_text, which may convert the value and so
  // change its size.
  return std::string(reinterpret_cast<const char*>(t), size_t(sqlite3_column_bytes(stmt, column)));
}

// Only a fault of the file itself counts as damage; a full disk, an I/O error or a lock held by
// another program leaves the file where it is and is retried.
Verdict FailureVerdict(int extendedCode) {
  // The low byte of an extended code is its primary code: SQLITE_IOERR_READ is 266, and 266 & 0xff
  // is 10, SQLITE_IOERR, which gives Unreachable.
  switch (extendedCode & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return Verdict::Damaged;
    default:
      return Verdict::Unreachable;
  }
}

// Decides whether an existing file is our save, through a read-only connection: looking must never
// roll a journal back into a file that may turn out not to be ours. Our save only ever uses a
// write-ahead log, so a rollback journal that needs replaying was left by some other program.
Examination Examine(const fs::path& file) {
  sqlite3* db = nullptr;
  Statement query;
  // Declared after db and query, so it is destroyed before them on every return: the statement is
  // finalized first, then the handle closed, and the null left behind makes the Statement
  // destructor harmless.
  struct Closer {
    sqlite3*& db;
    Statement& query;
    ~Closer() {
      sqlite3_finalize(query.stmt);
      query.stmt = nullptr;
      sqlite3_close_v2(db);
    }
  } closer{db, query};

  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  auto failed = [&] {
    // A failed open usually still yields a handle that carries the error; without one, rc is the
    // only source.
    const int code = db != nullptr ? sqlite3_extended_errcode(db) : rc;
    // Tested before FailureVerdict, because the primary code here is SQLITE_READONLY, which would
    // come out as Unreachable.
    if (code == SQLITE_READONLY_ROLLBACK) return Examination{Verdict::Damaged, "a journal of an unfinished change"};
    return Examination{FailureVerdict(code), db != nullptr ? Describe(db) : sqlite3_errstr(rc)};
  };
  if (rc != SQLITE_OK) return failed();
  sqlite3_extended_result_codes(db, 1);
  // Waits up to a second for another connection's lock; after that the busy error counts as
  // Unreachable, not as damage.
  sqlite3_busy_timeout(db, 1000);

  // Succeeds only when the query yields exactly one row; the second step also runs the statement
  // to its end.
  auto readInt = [&](const char* sql, long long& out) {
    if (Prepare(db, sql, query) != SQLITE_OK || sqlite3_step(query.stmt) != SQLITE_ROW) return false;
    out = sqlite3_column_int64(query.stmt, 0);
    return sqlite3_step(query.stmt) == SQLITE_DONE;
  };
  long long applicationId = 0, version = 0;
  // Opening does not read the file yet, so a file that is no database first fails here.
  if (!readInt("PRAGMA application_id", applicationId) || !readInt("PRAGMA user_version", version)) return failed();
  std::vector<std::array<std::string, 3>> schema;
  if (Prepare(db, "SELECT type, name, sql FROM sqlite_schema", query) != SQLITE_OK) return failed();
  while ((rc = sqlite3_step(query.stmt)) == SQLITE_ROW)
    schema.push_back({ColumnText(query.stmt, 0), ColumnText(query.stmt, 1), ColumnText(query.stmt, 2)});
  if (rc != SQLITE_DONE) return failed();

  // A zero-byte file reads as a database with no schema and both numbers 0. It is filled in place
  // rather than moved aside.
  if (schema.empty() && applicationId == 0 && version == 0) return {Verdict::Empty, {}};
  if (applicationId != SqliteSavedState::kApplicationId)
    return {Verdict::Damaged, fmt::format("not a Trevanix save: application id {:#x}", applicationId)};
  if (version != SqliteSavedState::kSchemaVersion)
    return {Verdict::Damaged, fmt::format("unknown save format version {}", version)};
  const std::array<std::string, 3> ours{"table", "saved_state", std::string(SqliteSavedState::kSchema)};
  // SQLite keeps the text of CREATE TABLE as written, so changing even a space in kSchema makes
  // existing saves count as damaged. WITHOUT ROWID adds no separate index entry for the primary
  // key, hence exactly one schema row.
  if (schema.size() != 1 || schema[0] != ours) return {Verdict::Damaged, "its tables are not the saved-state table"};

  if (Prepare(db, "PRAGMA quick_check", query) != SQLITE_OK) return failed();
  std::vector<std::string> problems;
  while ((rc = sqlite3_step(query.stmt)) == SQLITE_ROW) problems.push_back(ColumnText(query.stmt, 0));
  if (rc != SQLITE_DONE) return failed();
  // A healthy file gives the single row "ok"; otherwise the rows describe problems, and the first
  // becomes the reason.
  if (problems.size() != 1 || problems[0] != "ok")
    return {Verdict::Damaged, "integrity check: " + (problems.empty() ? std::string("no result") : problems[0])};
  return {Verdict::Ours, {}};
}

}  // namespace

// Pass null for loaded when the map in memory is to be kept, as on a reconnect. No member is
// changed here: the caller installs the connection or acts on the failure.
SqliteSavedState::ConnectResult SqliteSavedState::Connect(Values* loaded) const {
  std::error_code ec;
  // An error here is ignored because opening the file below then fails and reports it.
  if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);

  bool fresh = true;
  if (Exists(file_)) {
    Examination examination = Examine(file_);
    if (examination.verdict == Verdict::Damaged || examination.verdict == Verdict::Unreachable)
      return ConnectResult{nullptr, examination.verdict == Verdict::Damaged, std::move(examination.reason)};
    fresh = examination.verdict == Verdict::Empty;
  }

  // From here on a failure is the file being out of reach, never damage: it was just read.
  auto connection = std::make_unique<Connection>();
  // A reference into the Connection, so each early return closes the handle, even one left by a
  // failed open.
  sqlite3*& db = connection->db;
  int rc = sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto fail = [&] { return ConnectResult{nullptr, false, db != nullptr ? Describe(db) : sqlite3_errstr(rc)}; };
  if (rc != SQLITE_OK) return fail();
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, 1000);

  Statement query;
  if (Prepare(db, "PRAGMA journal_mode=WAL", query) != SQLITE_OK || sqlite3_step(query.stmt) != SQLITE_ROW)
    return fail();
  if (ColumnText(query.stmt, 0) != "wal") return ConnectResult{nullptr, false, "cannot switch to a write-ahead log"};
  sqlite3_reset(query.stmt);
  // In WAL mode a level such as NORMAL does not sync the log at each commit, and a power cut could
  // then lose a committed write.
  if (Exec(db, "PRAGMA synchronous=FULL") != SQLITE_OK) return fail();

  if (fresh) {
    // One transaction sets both numbers and creates the table, so an interruption leaves a file
    // that Examine still finds Empty, not one with only some of them.
    const std::string create =
        fmt::format("BEGIN IMMEDIATE; PRAGMA application_id={}; PRAGMA user_version={}; {}; COMMIT", kApplicationId,
                    kSchemaVersion, kSchema);
    if (Exec(db, create.c_str()) != SQLITE_OK) {
      // The message is taken before ROLLBACK can overwrite it.
      ConnectResult result = fail();
      Exec(db, "ROLLBACK");
      return result;
    }
    // SQLite syncs the folder for its journals but not for a new database file.
    SyncFolder(file_);
  }

  // Tells SQLite that these statements are long-lived; they are reused for every write on this
  // connection.
  const unsigned persistent = SQLITE_PREPARE_PERSISTENT;
  if (Prepare(db, "INSERT OR REPLACE INTO saved_state(key, type, value) VALUES(?1, ?2, ?3)", connection->put,
              persistent) != SQLITE_OK ||
      Prepare(db, "BEGIN IMMEDIATE", connection->begin, persistent) != SQLITE_OK ||
      Prepare(db, "COMMIT", connection->commit, persistent) != SQLITE_OK ||
      Prepare(db, "ROLLBACK", connection->rollback, persistent) != SQLITE_OK)
    return fail();

  if (loaded != nullptr) {
    // Rows are gathered in a local map, so a read that fails midway leaves the caller's map
    // untouched.
    Values values;
    std::vector<std::string> warnings;
    if (Prepare(db, "SELECT key, type, value FROM saved_state", query) != SQLITE_OK) return fail();
    while ((rc = sqlite3_step(query.stmt)) == SQLITE_ROW) {
      std::string key = ColumnText(query.stmt, 0);
      const std::string type = ColumnText(query.stmt, 1);
      const int storage = sqlite3_column_type(query.stmt, 2);
      Value value;  // stays "unreadable" unless it fits its type
      if (type == "int" && storage == SQLITE_INTEGER) {
        const long long n = sqlite3_column_int64(query.stmt, 2);
        // 2147483647 is still accepted, while 2147483648 is reported and stays unreadable instead
        // of wrapping to a negative number.
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) {
          value = int(n);
        } else {
          warnings.push_back(fmt::format(
              "Saved value of \"{}\" ({}) does not fit a 32-bit integer; it reads as the default", key, n));
        }
      } else if (type == "string" && storage == SQLITE_TEXT) {
        value = ColumnText(query.stmt, 2);
      } else {
        warnings.push_back(fmt::format("Saved value of \"{}\" is not a valid {}; it reads as the default", key, type));
      }
      // An unreadable value keeps its key: HasKey is true and the getters give the default. Its
      // row stays in the file until the key is set again, since monostate values are not written.
      values.insert_or_assign(std::move(key), std::move(value));
    }
    if (rc != SQLITE_DONE) return fail();
    for (const std::string& w : warnings) Log::Warning(w);
    *loaded = std::move(values);
  }
  return ConnectResult{std::move(connection), false, {}};
}

// The two failures differ. If the file cannot be moved, memoryOnly_ stops all saving so that the
// file is not touched; if only the fresh file fails, failing_ is set and later writes retry. The
// map is left as it is, and marking its values pending is up to the caller.
bool SqliteSavedState::ReplaceDamaged(const std::string& damage) {
  const MoveResult moved = MoveAside(file_, clock_.NowUtc());
  if (!moved.error.empty()) {
    memoryOnly_ = true;
    Log::Errorf(
        "Save file {} is damaged ({}) and could not be moved to {} ({}); it is left untouched, and this session's "
        "progress is kept in memory only and will not be saved",
        file_.string(), damage, moved.target.string(), moved.error);
    return false;
  }
  ConnectResult fresh = Connect(nullptr);
  if (!fresh.connection) {
    failing_ = true;
    Log::Errorf(
        "Save file {} is damaged ({}); kept it as {}, but a fresh save cannot be created ({}); progress is kept "
        "in memory and every change retries saving",
        file_.string(), damage, moved.target.string(), fresh.reason);
    return false;
  }
  connection_ = std::move(fresh.connection);
  Log::Errorf("Save file {} is damaged ({}); kept it as {} and started a fresh save", file_.string(), damage,
              moved.target.string());
  return true;
}

bool SqliteSavedState::Reconnect(std::string& reason) {
  ConnectResult result = Connect(nullptr);
  if (result.connection) {
    connection_ = std::move(result.connection);
  } else if (!result.damaged || !ReplaceDamaged(result.reason)) {
    reason = std::move(result.reason);
    return false;
  }
  // The file may be new or another one by now, so every readable value is written, not just those
  // whose save failed.
  MarkAllPending();
  return true;
}

void SqliteSavedState::MarkAllPending() {
  for (const auto& [key, value] : values())
    if (!std::holds_alternative<std::monostate>(value)) pending_.insert(key);
}

void SqliteSavedState::Written(const std::string& key, const Value&) {
  if (memoryOnly_) return;
  // A key stays here until a commit succeeds. Setting one key five times during an outage leaves
  // one entry, and the retry writes the latest value from the map.
  pending_.insert(key);
  Flush();
}

void SqliteSavedState::Flush() {
  if (connection_) {
    int moved = 0;
    if (sqlite3_file_control(connection_->db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved) {
      // Writes would go to a file nobody can find again.
      Log::Warningf("Save file {} was moved or removed while the game ran; saving every value to a new file there",
                    file_.string());
      connection_.reset();
    }
  }
  std::string reason;
  if (!connection_ && !Reconnect(reason)) {
    // When the store has just become memory-only, ReplaceDamaged has already logged why.
    if (!memoryOnly_) ReportFailure(reason);
    return;
  }
  // WritePending copies the error text into reason, so it outlives the connection that is dropped
  // next.
  if (!WritePending(reason)) {
    // A fresh connection next time also recovers from a handle that went bad.
    connection_.reset();
    ReportFailure(reason);
    return;
  }
  if (failing_) {
    failing_ = false;
    Log::Infof("Saving to {} works again", file_.string());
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
              file_.string(), reason);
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
