// Damaged saves and files that are not ours: kept aside byte for byte under a new name, with every
// row that still reads carried into the fresh save, and nothing left beside them by looking.
#include <fmt/format.h>

#include "engine/storage/SaveFileTest.h"

namespace engine::test {
namespace {

// A real save with enough rows to span many pages, closed cleanly.
void MakeSave(const fs::path& file, const Clock& clock) {
  // The store lives until the function returns, so its destructor has closed the file before a
  // caller goes on to damage or read it.
  SqliteSavedState store(file, clock);
  // Key27 holds 200 times 'b', since 27 % 26 is 1. KeyValue() repeats this formula for the
  // comparison, so the two must change together.
  for (int i = 0; i < 300; ++i) store.SetString("Key" + std::to_string(i), std::string(200, char('a' + i % 26)));
}

// The bytes come from a fixed formula, so each run damages the file alike. They start 7, 138, 18,
// which is not how an SQLite header begins.
void WriteGarbage(const fs::path& file) {
  std::string bytes(4096, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char((i * 131 + 7) % 251);
  WriteBytes(file, bytes);
}

// `make` gets a path whose folder already exists and must leave the finished file there, with its
// own connections closed, because the test reads the bytes right after it.
struct DamageCase {
  const char* name;
  std::function<void(const fs::path& file, const Clock& clock)> make;
  const char* reason;  // part of the error, so the case is caught for its own fault
};

const std::vector<DamageCase> kDamages = {
    {"garbage bytes", [](const fs::path& file, const Clock&) { WriteGarbage(file); }, "not a database"},
    {"truncated save",
     [](const fs::path& file, const Clock& clock) {
       MakeSave(file, clock);
       // Multiplying before dividing keeps the integer result close to two fifths. The start of
       // the file stays, header included, so it still looks like a save whose later pages are
       // gone.
       fs::resize_file(file, fs::file_size(file) * 2 / 5);
     },
     "malformed"},
    {"page overwritten inside the save",
     [](const fs::path& file, const Clock& clock) {
       MakeSave(file, clock);
       std::string bytes = ReadBytes(file);
       // Bytes 12288 to 12887 change and the file keeps its length. With 4096-byte pages that is
       // the start of the fourth page, so the header on the first page stays intact.
       for (size_t i = 4096 * 3; i < 4096 * 3 + 600; ++i) bytes[i] = char(0xA5);
       WriteBytes(file, bytes);
     },
     "malformed"},
    {"another program's database",
     [](const fs::path& file, const Clock&) {
       RawDb raw(file);
       // Nothing here sets an application id, and SQLite's default is 0, hence the reason expected
       // below.
       raw.Exec("CREATE TABLE players(name TEXT); CREATE TABLE scores(points INT); INSERT INTO players VALUES('x')");
     },
     "application id 0x0"},
    {"another program's database in WAL mode",
     [](const fs::path& file, const Clock&) {
       RawDb raw(file);
       // WAL mode is recorded in the file itself, so it is still in force when the store opens the
       // file after this connection has closed.
       raw.Exec("PRAGMA journal_mode=WAL; CREATE TABLE players(name TEXT); INSERT INTO players VALUES('x')");
     },
     "application id 0x0"},
    {"our table under another application id",
     [](const fs::path& file, const Clock&) {
       RawDb raw(file);
       // The version and the table are the store's own, which leaves the application id as the one
       // thing that can give the file away.
       raw.Exec("PRAGMA application_id = 7; PRAGMA user_version = 1; " + std::string(SqliteSavedState::kSchema));
     },
     "application id 0x7"},
    {"our id on other tables",
     [](const fs::path& file, const Clock&) {
       RawDb raw(file);
       // Here the id and version match, so the check has to get as far as the tables to notice.
       raw.Exec(fmt::format("PRAGMA application_id = {}; PRAGMA user_version = 1; CREATE TABLE players(name TEXT)",
                            SqliteSavedState::kApplicationId));
     },
     "tables"},
    {"an older, unknown format",
     [](const fs::path& file, const Clock& clock) {
       MakeSave(file, clock);
       // The temporary connection closes at the end of this statement, so the new version is in
       // the file before the test takes its copy.
       RawDb(file).Exec("PRAGMA user_version = 0");
     },
     "version 0"},
    {"a rollback journal left by another program",
     [](const fs::path& file, const Clock& clock) {
       MakeSave(file, clock);
       // The database itself stays whole and only the file beside it is foreign, which is why the
       // test expects all 300 rows to be carried in this case.
       WriteBytes(Plus(file, "-journal"), std::string(512, 'j'));
     },
     "journal"},
};

std::string KeyValue(int i) { return std::string(200, char('a' + i % 26)); }

// Each case gets its own folder, is damaged, and is then opened twice: the first open must move
// the file aside and carry rows over, the second must find a sound save and log nothing more.
TEST_F(SqliteStore, DamagedFileIsKeptUnderANewNameAndWhatStillReadsIsCarriedOver) {
  for (size_t i = 0; i < kDamages.size(); ++i) {
    const DamageCase& damage = kDamages[i];
    SCOPED_TRACE(damage.name);
    const fs::path file = folder_ / ("case" + std::to_string(i)) / "save.db";
    // The time in the name is that of the fixture's manual clock, 2026-12-23 02:15:00 UTC, so the
    // name can be known in advance.
    const fs::path moved = file.string() + ".damaged-20261223T021500Z";
    fs::create_directories(file.parent_path());
    damage.make(file, clock_);
    const std::string before = ReadBytes(file);
    // Making the damage may itself open a store, so the log is emptied here to count errors from
    // the opens under test.
    log_.Clear();

    int carried = 0;
    {
      SqliteSavedState store(file, clock_);
      EXPECT_EQ(store.status(), Status::Saving);
      ASSERT_EQ(log_.Count(LogLevel::Error), 1) << ::testing::PrintToString(log_.lines(LogLevel::Error));
      const std::string error = log_.lines(LogLevel::Error)[0];
      // The trailing space matters: the new name begins with the old path, so without it the new
      // name alone would satisfy this check.
      EXPECT_NE(error.find(file.string() + " "), std::string::npos) << error;
      EXPECT_NE(error.find(moved.string()), std::string::npos) << error;
      EXPECT_NE(error.find(damage.reason), std::string::npos) << error;
      EXPECT_EQ(ReadBytes(moved), before);
      // Looking did not leave journals beside the moved file.
      for (const char* c : {"-wal", "-shm"}) EXPECT_FALSE(fs::exists(Plus(moved, c))) << c;
      // Whatever was carried is the value the save held, never a stand-in.
      for (int k = 0; k < 300; ++k) {
        // A missing key is allowed, as the damage may have taken it. A key that is present must
        // hold its exact value.
        if (!store.HasKey("Key" + std::to_string(k))) continue;
        ++carried;
        ASSERT_EQ(store.GetString("Key" + std::to_string(k), ""), KeyValue(k)) << k;
      }
      // The number in the message must equal the rows just counted, so a file with nothing
      // readable has to report 0 values.
      EXPECT_NE(error.find(fmt::format("the {} values that still read", carried)), std::string::npos) << error;
      EXPECT_FALSE(store.HasKey("TotalCash"));
      store.SetInt("TotalCash", 40);
    }
    for (const char* c : kCompanions) EXPECT_FALSE(fs::exists(Plus(file, c))) << c;
    SqliteSavedState reopened(file, clock_);
    EXPECT_EQ(reopened.GetInt("TotalCash"), 40);
    EXPECT_EQ(log_.Count(LogLevel::Error), 1);
    // The reasons are compared as string_view because == on two `const char*` would compare
    // addresses.
    if (std::string_view(damage.reason) == "journal" || std::string_view(damage.reason) == "version 0") {
      EXPECT_EQ(carried, 300) << "every row of a whole table is carried";
    }
  }
}

// Files with one fault each, as a failing disk or a careless tool leaves them (made by
// tests/data/storage/make_fixtures.py from a save holding the rows below).
struct FixtureCase {
  const char* file;
  const char* reason;
  std::vector<std::string> lost;  // rows left behind, named in one warning
};

// The test's special cases go by these file names, so renaming a fixture means changing them there
// too.
const std::vector<FixtureCase> kFixtures = {
    {"out-of-order.db", "integrity check", {}},
    {"key-twice.db", "integrity check", {"LevelsUnlocked0"}},
    {"null-value.db", "integrity check", {"Music"}},
    {"read-version.db", "read version 3", {}},
    {"write-version.db", "write version 3", {}},
    {"short-header.db", "short header", {}},
};

TEST_F(SqliteStore, DamageTheOpenCheckMustCatchIsMovedAsideAndTheRowsThatFitAreCarried) {
  const fs::path fixtures = fs::path(TREVANIX_TEST_DATA) / "storage";
  {
    // The intact file they were all made from opens as it is.
    fs::copy_file(fixtures / "intact.db", file_);
    // This is the control: it shows that the errors below come from the single fault in each file
    // and not from the rows they share.
    SqliteSavedState store(file_, clock_);
    EXPECT_EQ(store.GetInt("TotalCash"), 34500);
    EXPECT_EQ(log_.entries().size(), 0u) << ::testing::PrintToString(log_.lines(LogLevel::Error));
  }
  for (size_t i = 0; i < kFixtures.size(); ++i) {
    const FixtureCase& c = kFixtures[i];
    SCOPED_TRACE(c.file);
    const fs::path file = folder_ / ("case" + std::to_string(i)) / "save.db";
    fs::create_directories(file.parent_path());
    fs::copy_file(fixtures / c.file, file);
    const std::string before = ReadBytes(file);
    log_.Clear();
    {
      SqliteSavedState store(file, clock_);
      ASSERT_EQ(log_.Count(LogLevel::Error), 1);
      EXPECT_NE(log_.lines(LogLevel::Error)[0].find(c.reason), std::string::npos) << log_.lines(LogLevel::Error)[0];
      EXPECT_EQ(ReadBytes(file.string() + ".damaged-20261223T021500Z"), before);
      // With a short header no row is carried, so the three reads below expect the defaults passed
      // in: 0, 1 and an empty string.
      const bool headerBroken = std::string_view(c.file) == "short-header.db";
      // No row that reads is replaced by a default.
      EXPECT_EQ(store.GetInt("TotalCash"), headerBroken ? 0 : 34500);
      EXPECT_EQ(store.GetInt("ChapterUnlocked", 1), headerBroken ? 1 : 2);
      EXPECT_EQ(store.GetString("sysString", ""), headerBroken ? "" : "-8584291871842775808");
      // LevelsUnlocked0 is the key stored twice in key-twice.db and is reported as left behind
      // there, so its value is not checked in that case.
      if (!headerBroken && std::string_view(c.file) != "key-twice.db") {
        EXPECT_EQ(store.GetInt("LevelsUnlocked0"), 6);
      }
      const auto warnings = log_.lines(LogLevel::Warning);
      // One warning covers the lost rows together. The assertion also guards warnings[0] below,
      // which is not reached when nothing was lost.
      ASSERT_EQ(warnings.size(), c.lost.empty() ? 0u : 1u) << ::testing::PrintToString(warnings);
      // The quotes make the whole key match, not just a part of a longer one.
      for (const std::string& key : c.lost) EXPECT_NE(warnings[0].find("\"" + key + "\""), std::string::npos) << warnings[0];
      // The fresh file takes writes, whatever the old one's header forbade.
      store.SetInt("Grenades", 3);
      EXPECT_EQ(store.status(), Status::Saving);
    }
    SqliteSavedState reopened(file, clock_);
    EXPECT_EQ(reopened.GetInt("Grenades"), 3);
    EXPECT_EQ(log_.Count(LogLevel::Error), 1);
  }
}

TEST_F(SqliteStore, RowBreakingTheTablesConstraintsIsDamageAndOnlyThatRowIsLost) {
  { SqliteSavedState store(file_, clock_); }
  RawDb(file_).Exec(
      "INSERT INTO saved_state VALUES ('TotalCash', 'int', 700), ('Big', 'int', 2147483648);"
      "PRAGMA ignore_check_constraints = ON; INSERT INTO saved_state VALUES ('Word', 'int', 'three')");
  SqliteSavedState store(file_, clock_);
  ASSERT_EQ(log_.Count(LogLevel::Error), 1);
  EXPECT_NE(log_.lines(LogLevel::Error)[0].find("CHECK constraint"), std::string::npos);
  EXPECT_TRUE(fs::exists(movedName_));
  EXPECT_EQ(store.GetInt("TotalCash"), 700);
  EXPECT_FALSE(store.HasKey("Word"));
  EXPECT_EQ(log_.Count("left behind"), 1);
  EXPECT_EQ(log_.Count("\"Word\" (a value that is not a valid int)"), 1) << "the row left behind is named";
  // A value too big for the game still fits the table: it travels to the fresh file as it was.
  EXPECT_TRUE(store.HasKey("Big"));
  EXPECT_EQ(RawDb(file_).Text("SELECT value FROM saved_state WHERE key = 'Big'"), "2147483648");
}

TEST_F(SqliteStore, JournalFilesMoveWithTheDamagedFileUnchanged) {
  WriteGarbage(file_);
  // c[1] is the letter after the dash, so the three files hold 64 times 'w', 's' or 'j' and cannot
  // be mistaken for each other.
  for (const char* c : kCompanions) WriteBytes(Plus(file_, c), std::string(64, c[1]));
  const std::string walBefore = ReadBytes(Plus(file_, "-wal"));
  const std::string journalBefore = ReadBytes(Plus(file_, "-journal"));

  SqliteSavedState store(file_, clock_);
  EXPECT_EQ(log_.Count(LogLevel::Error), 1);
  EXPECT_EQ(ReadBytes(Plus(movedName_, "-wal")), walBefore);
  EXPECT_EQ(ReadBytes(Plus(movedName_, "-journal")), journalBefore);
  EXPECT_TRUE(fs::exists(Plus(movedName_, "-shm")));
  // Left at the path, an old journal would be replayed into the fresh save.
  EXPECT_FALSE(fs::exists(Plus(file_, "-journal")));
  store.SetInt("TotalCash", 1);
  EXPECT_EQ(store.status(), Status::Saving);
}

TEST_F(SqliteStore, EmptyFileIsANewSaveNotADamagedOne) {
  for (const char* how : {"no bytes", "a database with nothing in it"}) {
    SCOPED_TRACE(how);
    // The second round must not start from the save the first one left. In the first round there
    // is no file yet, which remove() accepts.
    fs::remove(file_);
    if (std::string_view(how) == "no bytes") {
      WriteBytes(file_, "");
    } else {
      RawDb(file_).Exec("PRAGMA user_version = 0");
    }
    {
      SqliteSavedState store(file_, clock_);
      store.SetInt("Music", 0);
      EXPECT_EQ(store.status(), Status::Saving);
    }
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
    EXPECT_FALSE(fs::exists(movedName_));
    // The default of 1 differs from the stored 0, so reading 0 proves the row was saved.
    EXPECT_EQ(SqliteSavedState(file_, clock_).GetInt("Music", 1), 0);
  }
}

// The manual clock stands still, so both moves want the same name. The different letters show that
// the second file took "-2" and did not overwrite the first.
TEST_F(SqliteStore, SecondDamageInTheSameSecondGetsItsOwnName) {
  WriteBytes(file_, std::string(2048, 'A'));
  { SqliteSavedState first(file_, clock_); }
  WriteBytes(file_, std::string(2048, 'B'));
  { SqliteSavedState second(file_, clock_); }

  EXPECT_EQ(ReadBytes(movedName_), std::string(2048, 'A'));
  EXPECT_EQ(ReadBytes(movedName_ + "-2"), std::string(2048, 'B'));
  const auto errors = log_.lines(LogLevel::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[1].find(movedName_ + "-2"), std::string::npos) << errors[1];
}

TEST_F(SqliteStore, DamagedFileThatCannotBeMovedIsLeftAloneAndTheSessionRunsInMemory) {
  const fs::path folder = folder_ / "saves";
  const fs::path file = folder / "save.db";
  fs::create_directories(folder);
  const std::string garbage(3000, 'G');
  WriteBytes(file, garbage);
  ::chmod(folder.c_str(), 0555);
  {
    // Permissions do not bind root, so a root run changes user after setting the folder's mode.
    // Declared before the store, the guard outlives it, and the store also closes as that user.
    AsUser nobody;
    // Still being root means the change failed and the fault cannot be made. Any other user is
    // already bound by the mode.
    if (::geteuid() == 0) {
      ::chmod(folder.c_str(), 0755);
      GTEST_SKIP() << "cannot make a folder unwritable here";
    }
    SqliteSavedState store(file, clock_);
    EXPECT_EQ(store.status(), Status::MemoryOnly);
    store.SetInt("TotalCash", 70);
    store.SetString("sysString", "-5");
    EXPECT_EQ(store.GetInt("TotalCash"), 70);
    EXPECT_EQ(store.GetString("sysString", ""), "-5");
    EXPECT_EQ(store.status(), Status::MemoryOnly);
    EXPECT_EQ(store.UnsavedKeys(), (std::vector<std::string>{"TotalCash", "sysString"}));
  }
  ::chmod(folder.c_str(), 0755);
  const auto errors = log_.lines(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
  EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("memory"), std::string::npos) << errors[0];
  EXPECT_EQ(ReadBytes(file), garbage);
  // The garbage is the one entry in the folder: the session in memory left no side file or journal
  // behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

  // Once the folder can be written, the next start moves the file aside as usual.
  SqliteSavedState later(file, clock_);
  EXPECT_EQ(later.status(), Status::Saving);
  EXPECT_EQ(ReadBytes(file.string() + ".damaged-20261223T021500Z"), garbage);
}

}  // namespace
}  // namespace engine::test
