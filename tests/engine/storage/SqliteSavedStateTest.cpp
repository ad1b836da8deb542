// The SQLite store's file: its layout, durability across a killed process, damaged files, failing
// writes and values the game cannot read.
#include "storage/SqliteSavedState.h"

#include "core/Log.h"
#include "device/Clock.h"
#include "engine/storage/TempFolder.h"

#include <date/date.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::WriteBytes;
using Status = SqliteSavedState::Status;

// A plain connection to look into or tamper with a file as a player's tool would.
class RawDb {
 public:
  // sqlite3_open creates a missing file, which the damage cases use to build foreign databases. A
  // failed open marks the test as failed but does not stop it.
  explicit RawDb(const fs::path& file) {
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) ADD_FAILURE() << sqlite3_errmsg(db_);
  }
  // A temporary such as RawDb(file).Exec(...) closes at the end of its statement, so a store
  // opened on the next line does not share the file with it.
  ~RawDb() { sqlite3_close(db_); }
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  // Runs several statements separated by semicolons and stops at the first error, whose code is
  // returned.
  int Exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }
  // Gives the first column of the first row as text. Placeholders keep a missing row and a NULL
  // apart from an empty string; SQL that does not compile also gives "<no row>".
  std::string Text(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    std::string out = "<no row>";
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
      // The text belongs to the statement, so it is copied into out before sqlite3_finalize
      // releases it.
      const unsigned char* t = sqlite3_column_text(stmt, 0);
      out = t != nullptr ? reinterpret_cast<const char*>(t) : "<null>";
    }
    sqlite3_finalize(stmt);
    return out;
  }

 private:
  sqlite3* db_ = nullptr;
};

class SqliteStore : public ::testing::Test {
 protected:
  // Declaration order matters: file_ is built from folder_ and movedName_ from file_. Stores are
  // locals of the test bodies, so they close before the folder is removed.
  test::TempFolder folder_;
  fs::path file_ = folder_ / "save.db";
  // Every damaged file in these tests is dated from this instant.
  ManualClock clock_{date::sys_days{date::year{2026} / 12 / 23} + std::chrono::hours{2} + std::chrono::minutes{15}};
  // The suffix is clock_'s instant in UTC, to the second. No test advances the clock, so the name
  // can be fixed here.
  const std::string movedName_ = file_.string() + ".damaged-20261223T021500Z";
  LogCapture log_;
};

TEST_F(SqliteStore, FileHasTheDocumentedLayout) {
  {
    // The inner block closes the store first, so the raw connection sees what a finished session
    // leaves on disk.
    SqliteSavedState store(file_, clock_);
    EXPECT_EQ(store.status(), Status::Saving);
    store.SetInt("TotalCash", 5);
    store.SetString("sysString", "-1");
  }
  RawDb raw(file_);
  EXPECT_EQ(raw.Text("PRAGMA application_id"), std::to_string(SqliteSavedState::kApplicationId));
  EXPECT_EQ(raw.Text("PRAGMA user_version"), "1");
  // WAL mode is recorded in the database file itself, so a new connection reports it without
  // having set it.
  EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
  // Joining the SQL of every schema entry also shows that nothing was created besides kSchema: an
  // extra table would lengthen the text.
  EXPECT_EQ(raw.Text("SELECT group_concat(sql, ';') FROM sqlite_schema"), SqliteSavedState::kSchema);
  // typeof shows how SQLite stored the value; a 5 kept as text would read "int text 5".
  EXPECT_EQ(raw.Text("SELECT type || ' ' || typeof(value) || ' ' || value FROM saved_state WHERE key = 'TotalCash'"),
            "int integer 5");
  // A string that looks like a number must stay text, or it could come back in another spelling.
  EXPECT_EQ(raw.Text("SELECT type || ' ' || typeof(value) || ' ' || value FROM saved_state WHERE key = 'sysString'"),
            "string text -1");
  // A row whose value does not match its type is refused by the file itself.
  EXPECT_EQ(raw.Exec("INSERT INTO saved_state VALUES ('X', 'int', 'five')"), SQLITE_CONSTRAINT);
  // The insert above was refused, so 'X' is still free and this refusal cannot come from a
  // duplicate key.
  EXPECT_EQ(raw.Exec("INSERT INTO saved_state VALUES ('X', 'float', 1.5)"), SQLITE_CONSTRAINT);
  EXPECT_EQ(log_.entries().size(), 0u);
}

// --- Durability -------------------------------------------------------------------------------

bool ReadAll(int fd, void* data, size_t size) {
  // A pipe may deliver fewer bytes than asked for, so reading goes on until size bytes have
  // arrived. False means end of file or an error, and a partly received value is then dropped by
  // the caller.
  auto* bytes = static_cast<char*>(data);
  while (size > 0) {
    ssize_t n = ::read(fd, bytes, size);
    // A signal that interrupts the read is no failure; the same read is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    size -= size_t(n);
  }
  return true;
}

// The writing child and the checking parent both derive keys here. Even indexes hold the int i *
// 3, odd ones the string of i: Key4 is 12, Key5 is "5".
std::string CrashKey(std::int32_t i) { return "Key" + std::to_string(i); }

// A child process writes key after key and sends each index down a pipe once the store call
// returned. The parent kills it after 150 indexes, drains the pipe, then opens the file and looks
// for every index it received. The child may get further before the signal lands; those extra
// acknowledgements count as well.
TEST_F(SqliteStore, EveryAcknowledgedWriteSurvivesKill9) {
  constexpr std::int32_t kWrites = 1'000'000;  // far more than can finish before the kill
  constexpr int kKillAfter = 150;
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  // The fork comes before any store is opened, because a SQLite connection must not be carried
  // across a fork.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child leaves through _exit, so it does not unwind into the fixture's teardown, which would
  // delete the folder the parent still needs.
  if (child == 0) {
    ::close(pipeFds[0]);
    Log::SetConsole(false);
    SqliteSavedState store(file_, clock_);
    for (std::int32_t i = 0; i < kWrites; ++i) {
      if (i % 2 == 0) {
        store.SetInt(CrashKey(i), i * 3);
      } else {
        store.SetString(CrashKey(i), std::to_string(i));
      }
      // Acknowledged only once the write returned.
      if (::write(pipeFds[1], &i, sizeof i) != sizeof i) ::_exit(2);
    }
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  // Whatever happens below, the child does not outlive the test.
  struct Reaper {
    pid_t pid;
    int status = 0;
    // Kills and waits once, then keeps returning the saved status on later calls.
    int Reap() {
      if (pid > 0) {
        ::kill(pid, SIGKILL);
        // After a successful wait the pid may be given to another process, so it is cleared and
        // cannot be signalled again.
        if (::waitpid(pid, &status, 0) == pid) pid = -1;
      }
      return status;
    }
    // Covers an ASSERT below that returns early, before the explicit Reap.
    ~Reaper() {
      if (pid > 0) Reap();
    }
  } reaper{child};
  int acknowledged = 0;
  // The loop ends at end of file, which needs every write end closed: the parent closed its copy
  // above, and the child's goes with the child.
  for (std::int32_t i = 0; ReadAll(pipeFds[0], &i, sizeof i);) {
    // Indexes must arrive without gaps, so acknowledged is also the next index expected, and
    // afterwards 0 to acknowledged - 1 is exactly what must be in the file.
    ASSERT_EQ(i, acknowledged);
    // The counter equals kKillAfter once, so one signal is sent here while the loop goes on
    // reading what is already in the pipe.
    if (++acknowledged == kKillAfter) ::kill(child, SIGKILL);
  }
  ::close(pipeFds[0]);
  const int status = reaper.Reap();
  // A child that finished (exit 0) or failed to write to the pipe (exit 2) was not killed in
  // mid-work, and the run would prove nothing.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
  ASSERT_GE(acknowledged, kKillAfter);
  ASSERT_LT(acknowledged, kWrites);

  // The killed child never closed its store, so this open has to recover from the main file and
  // the -wal as they were left.
  SqliteSavedState store(file_, clock_);
  EXPECT_EQ(store.status(), Status::Saving);
  for (std::int32_t i = 0; i < acknowledged; ++i) {
    if (i % 2 == 0) {
      // The defaults -1 and "missing" equal no written value, so a lost write cannot pass.
      ASSERT_EQ(store.GetInt(CrashKey(i), -1), i * 3) << "write " << i << " of " << acknowledged;
    } else {
      ASSERT_EQ(store.GetString(CrashKey(i), "missing"), std::to_string(i)) << "write " << i << " of " << acknowledged;
    }
  }
  EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

// --- Damaged files ----------------------------------------------------------------------------

// A real save with enough rows to span many pages, closed cleanly.
void MakeSave(const fs::path& file, const Clock& clock) {
  // 300 values of 200 characters make 60,000 bytes before any overhead, so the offsets damaged
  // below lie inside the file. The store closes on return, leaving the cases free to edit the
  // file.
  SqliteSavedState store(file, clock);
  for (int i = 0; i < 300; ++i) store.SetString("Key" + std::to_string(i), std::string(200, char('a' + i % 26)));
}

// make must leave the file at the given path, in a folder that already exists, with no connection
// open: the test reads its bytes straight afterwards as the picture to compare with.
struct DamageCase {
  const char* name;
  std::function<void(const fs::path& file, const Clock& clock)> make;
  const char* reason;  // part of the error, so the case is caught for its own fault
};

void WriteGarbage(const fs::path& file) {
  std::string bytes(4096, '\0');
  // A fixed formula gives the same bytes on every run, starting 7, 138, 18, which is not how a
  // SQLite file begins.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char((i * 131 + 7) % 251);
  WriteBytes(file, bytes);
}

const std::vector<DamageCase> kDamages = {
    {"garbage bytes", [](const fs::path& file, const Clock&) { WriteGarbage(file); }, "not a database"},
    {"truncated save",
     [](const fs::path& file, const Clock& clock) {
       MakeSave(file, clock);
       // Multiplying first matters in integer arithmetic, as 2 / 5 alone is 0. A file of 70,000
       // bytes keeps 28,000: its header survives, so it still opens as a database, but pages the
       // header counts are gone.
       fs::resize_file(file, fs::file_size(file) * 2 / 5);
     },
     "malformed"},
    {"page overwritten inside the save",
     [](const fs::path& file, const Clock& clock) {
       MakeSave(file, clock);
       std::string bytes = ReadBytes(file);
       // Overwrites bytes 12,288 to 12,887 and leaves the header intact, so the fault shows only
       // to a check that looks past the start of the file.
       for (size_t i = 4096 * 3; i < 4096 * 3 + 600; ++i) bytes[i] = char(0xA5);
       WriteBytes(file, bytes);
     },
     "malformed"},
    {"another program's database",
     [](const fs::path& file, const Clock&) {
       // A database made without setting an application id has id 0, hence the 0x0 in the expected
       // reason.
       RawDb raw(file);
       raw.Exec("CREATE TABLE players(name TEXT); CREATE TABLE scores(points INT); INSERT INTO players VALUES('x')");
     },
     "application id 0x0"},
    {"our table under another application id",
     [](const fs::path& file, const Clock&) {
       RawDb raw(file);
       // Table and version are right here, so the id alone has to be enough to refuse the file.
       raw.Exec("PRAGMA application_id = 7; PRAGMA user_version = 1; " + std::string(SqliteSavedState::kSchema));
     },
     "application id 0x7"},
    {"our id on other tables",
     [](const fs::path& file, const Clock&) {
       RawDb raw(file);
       // The reverse of the case above: the id and version match, so the tables have to be
       // compared as well.
       raw.Exec(fmt::format("PRAGMA application_id = {}; PRAGMA user_version = 1; CREATE TABLE players(name TEXT)",
                            SqliteSavedState::kApplicationId));
     },
     "tables"},
    {"a newer save format",
     [](const fs::path& file, const Clock& clock) {
       MakeSave(file, clock);
       // The store writes version 1, as the layout test shows; a file with a higher one is set
       // aside whole and not written to.
       RawDb(file).Exec("PRAGMA user_version = 2");
     },
     "version 2"},
    {"a rollback journal left by another program",
     [](const fs::path& file, const Clock& clock) {
       MakeSave(file, clock);
       // The save itself stays intact in this case; the stray file beside it is the only reason to
       // set it aside.
       WriteBytes(fs::path(file.string() + "-journal"), std::string(512, 'j'));
     },
     "journal"},
};

// The suffixes SQLite adds to a database's name for its write-ahead log, shared memory and
// rollback journal.
const char* const kCompanions[] = {"-wal", "-shm", "-journal"};

// Extends the file name itself: "save.db" and "-wal" give "save.db-wal", where the path operator /
// would name an entry below it.
fs::path Plus(const fs::path& file, std::string_view suffix) { return fs::path(file.string() + std::string(suffix)); }

TEST_F(SqliteStore, DamagedFileIsKeptUnderANewNameAndAFreshSaveStarts) {
  for (size_t i = 0; i < kDamages.size(); ++i) {
    const DamageCase& damage = kDamages[i];
    SCOPED_TRACE(damage.name);
    // Each case has its own folder, so the frozen clock can give all of them the same suffix
    // without a clash.
    const fs::path file = folder_ / ("case" + std::to_string(i)) / "save.db";
    const fs::path moved = file.string() + ".damaged-20261223T021500Z";
    fs::create_directories(file.parent_path());
    damage.make(file, clock_);
    // Taken before the store sees the file; the moved copy must match it, so the store may not
    // alter a damaged file while examining it.
    const std::string before = ReadBytes(file);
    // Building a save uses a store too, and earlier cases logged their own error, so the counts
    // below start from nothing.
    log_.Clear();

    {
      SqliteSavedState store(file, clock_);
      EXPECT_EQ(store.status(), Status::Saving);
      // An ASSERT, because the next line reads element 0.
      ASSERT_EQ(log_.Count(LogLevel::Error), 1) << ::testing::PrintToString(log_.lines(LogLevel::Error));
      const std::string error = log_.lines(LogLevel::Error)[0];
      // The trailing space matters: the moved name begins with the file's own path, so a search
      // without it would be satisfied by the new name alone.
      EXPECT_NE(error.find(file.string() + " "), std::string::npos) << error;
      EXPECT_NE(error.find(moved.string()), std::string::npos) << error;
      EXPECT_NE(error.find(damage.reason), std::string::npos) << error;
      EXPECT_EQ(ReadBytes(moved), before);
      // Several cases started from a save that held Key1; none of its rows may be carried over
      // into the fresh one.
      EXPECT_FALSE(store.HasKey("Key1"));
      EXPECT_FALSE(store.HasKey("TotalCash"));
      store.SetInt("TotalCash", 40);
    }
    // Checked between the two stores, since an open store in WAL mode has a -wal and -shm of its
    // own.
    for (const char* c : kCompanions) EXPECT_FALSE(fs::exists(Plus(file, c))) << c;
    SqliteSavedState reopened(file, clock_);
    EXPECT_EQ(reopened.GetInt("TotalCash"), 40);
    // Still the one error from the first open: the fresh save must not be taken for damage in
    // turn.
    EXPECT_EQ(log_.Count(LogLevel::Error), 1);
  }
}

TEST_F(SqliteStore, JournalFilesMoveWithTheDamagedFileUnchanged) {
  WriteGarbage(file_);
  // c[1] is the letter after the hyphen, so the files hold 'w', 's' and 'j' and a mix-up between
  // them would show.
  for (const char* c : kCompanions) WriteBytes(Plus(file_, c), std::string(64, c[1]));
  const std::string walBefore = ReadBytes(Plus(file_, "-wal"));
  const std::string journalBefore = ReadBytes(Plus(file_, "-journal"));

  SqliteSavedState store(file_, clock_);
  EXPECT_EQ(log_.Count(LogLevel::Error), 1);
  EXPECT_EQ(ReadBytes(Plus(movedName_, "-wal")), walBefore);
  EXPECT_EQ(ReadBytes(Plus(movedName_, "-journal")), journalBefore);
  // Only presence is checked, as -shm holds an index that SQLite rebuilds from the -wal and no
  // saved data of its own.
  EXPECT_TRUE(fs::exists(Plus(movedName_, "-shm")));
  // Left at the path, an old journal would be replayed into the fresh save.
  EXPECT_FALSE(fs::exists(Plus(file_, "-journal")));
  store.SetInt("TotalCash", 1);
  EXPECT_EQ(store.status(), Status::Saving);
}

TEST_F(SqliteStore, EmptyFileIsANewSaveNotADamagedOne) {
  // SQLite treats a zero-length file as an empty database, so there is nothing here to set aside.
  WriteBytes(file_, "");
  SqliteSavedState store(file_, clock_);
  store.SetInt("Music", 0);
  EXPECT_EQ(store.status(), Status::Saving);
  EXPECT_EQ(log_.Count(LogLevel::Error), 0);
  EXPECT_FALSE(fs::exists(movedName_));
}

TEST_F(SqliteStore, SecondDamageInTheSameSecondGetsItsOwnName) {
  // The clock stands still, so both damages get the same stamp and the second needs "-2" to avoid
  // replacing the first kept file. The fill letters show which file went where.
  WriteBytes(file_, std::string(2048, 'A'));
  { SqliteSavedState first(file_, clock_); }
  // Overwrites the fresh save that the first store has just put at the path.
  WriteBytes(file_, std::string(2048, 'B'));
  { SqliteSavedState second(file_, clock_); }

  EXPECT_EQ(ReadBytes(movedName_), std::string(2048, 'A'));
  EXPECT_EQ(ReadBytes(movedName_ + "-2"), std::string(2048, 'B'));
  const auto errors = log_.lines(LogLevel::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[1].find(movedName_ + "-2"), std::string::npos) << errors[1];
}

// Makes a folder unwritable for the test process for as long as it lives. Root ignores folder
// permissions, so as root the effective user becomes "nobody" meanwhile.
class UnwritableFolder {
 public:
  // The folder's mode is changed first, while the process still has the rights to do it.
  explicit UnwritableFolder(const fs::path& folder) : folder_(folder) {
    ::chmod(folder_.c_str(), 0555);
    if (::geteuid() == 0) {
      // The group goes first: once the effective user is no longer root, the group can no longer
      // be changed.
      dropped_ = ::setegid(kNobody) == 0 && ::seteuid(kNobody) == 0;
      // If the group changed but the user did not, the group is put back so that nothing stays
      // half switched.
      if (!dropped_) ::setegid(0);
    }
  }
  ~UnwritableFolder() {
    if (dropped_) {
      // The reverse order of the constructor: root must be regained before the group can be set,
      // and the two initialisers run from left to right. The folder's mode follows once the rights
      // are back.
      [[maybe_unused]] int a = ::seteuid(0), b = ::setegid(0);
    }
    ::chmod(folder_.c_str(), 0755);
  }
  /// False when the folder is still writable (root that cannot change its effective user).
  bool active() const { return ::geteuid() != 0; }

 private:
  static constexpr uid_t kNobody = 65534;
  fs::path folder_;
  // True only when both switches succeeded, so the destructor undoes just what was done.
  bool dropped_ = false;
};

TEST_F(SqliteStore, DamagedFileThatCannotBeMovedIsLeftAloneAndTheSessionRunsInMemory) {
  const fs::path folder = folder_ / "saves";
  const fs::path file = folder / "save.db";
  fs::create_directories(folder);
  const std::string garbage(3000, 'G');
  WriteBytes(file, garbage);
  {
    // Declared before the store, so the store closes while the folder is still unwritable; the
    // folder is writable again before the checks after the block.
    UnwritableFolder readOnly(folder);
    if (!readOnly.active()) GTEST_SKIP() << "cannot make a folder unwritable here";
    SqliteSavedState store(file, clock_);
    EXPECT_EQ(store.status(), Status::MemoryOnly);
    store.SetInt("TotalCash", 70);
    store.SetString("sysString", "-5");
    EXPECT_EQ(store.GetInt("TotalCash"), 70);
    EXPECT_EQ(store.GetString("sysString", ""), "-5");
    // Unlike Failing, this state must not change with a write: the damaged file is still at the
    // path and would be written over.
    EXPECT_EQ(store.status(), Status::MemoryOnly);
  }
  const auto errors = log_.lines(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
  EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("memory"), std::string::npos) << errors[0];
  EXPECT_EQ(ReadBytes(file), garbage);
  // Counts the folder's entries: one means that just the damaged file is there, with no companion
  // file or partial copy.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

  // Once the folder can be written, the next start moves the file aside as usual.
  SqliteSavedState later(file, clock_);
  EXPECT_EQ(later.status(), Status::Saving);
  EXPECT_EQ(ReadBytes(file.string() + ".damaged-20261223T021500Z"), garbage);
}

// --- Failing writes ---------------------------------------------------------------------------

// Limits the size of any file this process writes, the way a full disk would.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it turns
    // into a failed write that the store can report.
    previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    // Only the soft limit is lowered. The hard limit stays, so Lift can raise the soft one again
    // without privileges.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() { Lift(); }
  // Called by the test and again by the destructor, so the flag makes the second call do nothing.
  // The limit is restored before the handler; the other order would leave a moment in which a
  // large write kills the process.
  void Lift() {
    if (lifted_) return;
    lifted_ = true;
    ::setrlimit(RLIMIT_FSIZE, &old_);
    ::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit old_{};
  sighandler_t previousHandler_ = SIG_DFL;
  bool lifted_ = false;
};

TEST_F(SqliteStore, FullDiskKeepsValuesInMemoryAndTheNextWriteRetriesThem) {
  SqliteSavedState store(file_, clock_);
  store.SetInt("TotalCash", 10);
  {
    // The limit holds for each file separately. The two current sizes plus 8192 leave a little
    // room to grow, but not for the 1,048,576 bytes of "Big".
    FileSizeLimit full(fs::file_size(file_) + fs::file_size(file_.string() + "-wal") + 8192);
    store.SetString("Big", std::string(1 << 20, 'x'));
    EXPECT_EQ(store.status(), Status::Failing);
    // Small writes do not end the run of failures while "Big" is still unsaved: no recovery may be
    // logged before the limit is lifted.
    store.SetInt("TotalCash", 20);
    store.SetInt("Grenades", 3);
    EXPECT_EQ(store.GetInt("TotalCash"), 20);
    EXPECT_EQ(store.GetString("Big", "").size(), size_t(1 << 20));
    EXPECT_EQ(log_.Count(LogLevel::Error), 1) << "one error for the whole run of failures";
    EXPECT_EQ(log_.Count(LogLevel::Info), 0);
    full.Lift();
    // This one write has to bring "Big", TotalCash and Grenades to disk along with its own value.
    store.SetInt("Music", 0);
  }
  EXPECT_EQ(store.status(), Status::Saving);
  EXPECT_FALSE(fs::exists(movedName_)) << "a full disk is no damage";
  EXPECT_EQ(log_.Count(LogLevel::Error), 1);
  ASSERT_EQ(log_.Count(LogLevel::Info), 1);
  EXPECT_NE(log_.lines(LogLevel::Info)[0].find("works again"), std::string::npos);

  // The first store is still open, but this one has its own connection and memory, so what it
  // returns was read from the files.
  SqliteSavedState reopened(file_, clock_);
  EXPECT_EQ(reopened.GetInt("TotalCash"), 20);
  EXPECT_EQ(reopened.GetInt("Grenades"), 3);
  // The default of 1 tells a saved 0 from a key that was lost.
  EXPECT_EQ(reopened.GetInt("Music", 1), 0);
  EXPECT_EQ(reopened.GetString("Big", "").size(), size_t(1 << 20));
}

TEST_F(SqliteStore, FolderReplacedUnderTheStoreFailsOncePerRunAndRecoversEveryValue) {
  const fs::path folder = folder_ / "saves";
  const fs::path file = folder / "save.db";
  SqliteSavedState store(file, clock_);
  store.SetInt("TotalCash", 100);
  store.SetString("sysString", "-9");

  // Puts a plain file where the folder was, so save.db can be neither opened nor created below it.
  // An open descriptor to a deleted file goes on accepting writes, so the store has to notice that
  // its path no longer leads to its file.
  auto blockFolder = [&] {
    fs::remove_all(folder);
    WriteBytes(folder, "not a folder");
  };
  blockFolder();
  store.SetInt("TotalCash", 150);
  store.SetInt("LevelsUnlocked0", 2);
  EXPECT_EQ(store.status(), Status::Failing);
  EXPECT_EQ(store.GetInt("TotalCash"), 150);
  EXPECT_EQ(log_.Count(LogLevel::Error), 1);

  // This removes just the blocking file, so the next write has to create the folder again as well
  // as the save.
  fs::remove(folder);
  store.SetInt("Sound", 0);
  EXPECT_EQ(store.status(), Status::Saving);
  EXPECT_EQ(log_.Count(LogLevel::Info), 1);

  blockFolder();
  store.SetInt("TotalCash", 175);
  // The second write of the same run adds no error, so the count goes from 1 to 2 and not to 3.
  store.SetInt("TotalCash", 180);
  EXPECT_EQ(log_.Count(LogLevel::Error), 2) << "a new run of failures reports again";
  fs::remove(folder);
  store.SetInt("Music", 0);
  EXPECT_EQ(log_.Count(LogLevel::Info), 2);

  // The file written after recovery holds the whole session, also what was saved before the loss.
  SqliteSavedState reopened(file, clock_);
  EXPECT_EQ(reopened.GetInt("TotalCash"), 180);
  EXPECT_EQ(reopened.GetString("sysString", ""), "-9");
  EXPECT_EQ(reopened.GetInt("LevelsUnlocked0"), 2);
  EXPECT_EQ(reopened.GetInt("Sound", 1), 0);
  EXPECT_EQ(reopened.GetInt("Music", 1), 0);
}

TEST_F(SqliteStore, RemovedFileIsWrittenAgainWhole) {
  SqliteSavedState store(file_, clock_);
  store.SetInt("TotalCash", 100);
  store.SetInt("ChapterUnlocked", 2);
  fs::remove(file_);
  fs::remove(file_.string() + "-wal");
  fs::remove(file_.string() + "-shm");
  // The folder is still there, so this single write can recover at once: a warning and no error.
  // ChapterUnlocked must return too, although only TotalCash is being set.
  store.SetInt("TotalCash", 120);
  EXPECT_EQ(store.status(), Status::Saving);
  EXPECT_EQ(log_.Count(LogLevel::Error), 0);
  EXPECT_EQ(log_.Count(LogLevel::Warning), 1);

  SqliteSavedState reopened(file_, clock_);
  EXPECT_EQ(reopened.GetInt("TotalCash"), 120);
  EXPECT_EQ(reopened.GetInt("ChapterUnlocked", 1), 2);
}

TEST_F(SqliteStore, FileThatCannotBeCreatedAtOpenIsRetriedOnEveryWrite) {
  const fs::path folder = folder_ / "saves";
  // With a plain file in place of the folder, the save can be neither found nor created. No
  // damaged file is at risk, so the state is Failing, which retries, and not MemoryOnly.
  WriteBytes(folder, "not a folder");
  SqliteSavedState store(folder / "save.db", clock_);
  EXPECT_EQ(store.status(), Status::Failing);
  store.SetInt("TotalCash", 5);
  store.SetInt("Chapter", 1);
  EXPECT_EQ(store.GetInt("TotalCash"), 5);
  // One error covers the failed open and both failed writes.
  EXPECT_EQ(log_.Count(LogLevel::Error), 1);

  fs::remove(folder);
  store.SetInt("LevelNo", 3);
  EXPECT_EQ(store.status(), Status::Saving);
  EXPECT_EQ(log_.Count(LogLevel::Info), 1);
  SqliteSavedState reopened(folder / "save.db", clock_);
  EXPECT_EQ(reopened.GetInt("TotalCash"), 5);
  EXPECT_EQ(reopened.GetInt("Chapter"), 1);
  EXPECT_EQ(reopened.GetInt("LevelNo"), 3);
}

// --- Values the game cannot read --------------------------------------------------------------

// One bad value costs that value only, never the rest of the save.
TEST_F(SqliteStore, UnreadableValueReadsAsTheDefaultWithOneWarning) {
  { SqliteSavedState store(file_, clock_); }
  RawDb(file_).Exec(
      "INSERT INTO saved_state VALUES ('Big', 'int', 2147483648), ('Small', 'int', -2147483649),"
      " ('Max', 'int', 2147483647), ('Min', 'int', -2147483648);"
      "PRAGMA ignore_check_constraints = ON; INSERT INTO saved_state VALUES ('Word', 'int', 'three')");

  {
    SqliteSavedState store(file_, clock_);
    for (const char* key : {"Big", "Small", "Word"}) {
      SCOPED_TRACE(key);
      EXPECT_EQ(store.GetInt(key, 9), 9);
      EXPECT_EQ(store.GetInt(key), 0);
      EXPECT_EQ(store.GetString(key, "d"), "d");
      // The row exists even though its value cannot be read, so the key counts as present.
      EXPECT_TRUE(store.HasKey(key));
      // However many reads the key has had by now, one log line names it.
      EXPECT_EQ(log_.Count(std::string("\"") + key + "\""), 1);
    }
    EXPECT_EQ(store.GetInt("Max"), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so negating it would give a
    // wider type.
    EXPECT_EQ(store.GetInt("Min"), -2147483647 - 1);
    EXPECT_EQ(log_.Count(LogLevel::Warning), 3);
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
    // Overwriting the bad value repairs it, which is why two warnings and not three are expected
    // after reopening.
    store.SetInt("Big", 4);
    store.SetInt("TotalCash", 1);  // a later write must not touch the unreadable row
  }
  log_.Clear();
  SqliteSavedState reopened(file_, clock_);
  EXPECT_EQ(reopened.GetInt("Big"), 4);
  EXPECT_EQ(RawDb(file_).Text("SELECT value FROM saved_state WHERE key = 'Small'"), "-2147483649");
  // Small and Word are not read through this store, so their two warnings come from opening the
  // file.
  EXPECT_EQ(log_.Count(LogLevel::Warning), 2);
}

// --- Where the file lives ---------------------------------------------------------------------

class EnvironmentVariable {
 public:
  EnvironmentVariable(const char* name, const char* value) : name_(name) {
    // The old value is copied, since the pointer from getenv need not stay valid once the variable
    // changes.
    if (const char* old = std::getenv(name)) old_ = old;
    // A null value means the variable is to be absent, which is a different case from being empty.
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~EnvironmentVariable() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  // Kept as a bare pointer, so the name must outlive the object; the tests pass literals.
  const char* name_;
  // Empty when the variable did not exist before; the destructor then removes it instead of
  // setting it to "".
  std::optional<std::string> old_;
};

TEST(DefaultSaveFile, FollowsTheDataFolderRules) {
  test::TempFolder folder;
  const std::string xdg = (folder / "xdg").string();
  const std::string home = (folder / "home").string();
  struct Case {
    const char* name;
    const char* xdgValue;
    fs::path expected;
  };
  const fs::path inHome = folder / "home" / ".local" / "share" / "trevanix" / "save.db";
  const Case cases[] = {
      {"XDG_DATA_HOME set", xdg.c_str(), folder / "xdg" / "trevanix" / "save.db"},
      {"XDG_DATA_HOME relative is ignored", "relative/data", inHome},
      {"XDG_DATA_HOME empty is ignored", "", inHome},
      {"XDG_DATA_HOME unset", nullptr, inHome},
  };
  // Set for all cases, while xdgVar inside the loop is undone after each one, so no case sees the
  // value of the one before.
  EnvironmentVariable homeVar("HOME", home.c_str());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnvironmentVariable xdgVar("XDG_DATA_HOME", c.xdgValue);
    EXPECT_EQ(DefaultSaveFile(), c.expected);
    // Neither base folder was created by the test, so asking for the path must also create the
    // missing parents.
    EXPECT_TRUE(fs::is_directory(c.expected.parent_path()));
  }
}

}  // namespace
}  // namespace engine
