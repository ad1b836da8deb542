// The SQLite store's file: its layout, the settings of the connection it writes through, values the
// game cannot read, and where the file lives.
#include <optional>

#include "engine/storage/SaveFileTest.h"

namespace engine::test {
namespace {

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

// Durability rests on these: a crash test cannot tell a write that reached the disk from one the
// system still caches.
TEST_F(SqliteStore, ConnectionWritesThroughALogSyncedInFull) {
  SqliteSavedState store(file_, clock_);
  store.SetInt("TotalCash", 1);
  EXPECT_EQ(store.ConnectionPragma("journal_mode"), "wal");
  EXPECT_EQ(store.ConnectionPragma("synchronous"), "2");
  EXPECT_EQ(store.ConnectionPragma("journal_size_limit"), "1048576");
  EXPECT_EQ(store.ConnectionPragma("journal_mode; DROP TABLE saved_state"), "") << "only a plain name is asked";
  EXPECT_EQ(RawDb(file_).Text("SELECT count(*) FROM saved_state"), "1");
}

// --- Values the game cannot read --------------------------------------------------------------

// One bad value costs that value only, never the rest of the save.
TEST_F(SqliteStore, UnreadableValueReadsAsTheDefaultWithOneWarning) {
  { SqliteSavedState store(file_, clock_); }
  RawDb(file_).Exec(
      "INSERT INTO saved_state VALUES ('Big', 'int', 2147483648), ('Small', 'int', -2147483649),"
      " ('Max', 'int', 2147483647), ('Min', 'int', -2147483648)");

  {
    SqliteSavedState store(file_, clock_);
    for (const char* key : {"Big", "Small"}) {
      SCOPED_TRACE(key);
      EXPECT_EQ(store.GetInt(key, 9), 9);
      EXPECT_EQ(store.GetInt(key), 0);
      EXPECT_EQ(store.GetString(key, "d"), "d");
      EXPECT_TRUE(store.HasKey(key));
      EXPECT_EQ(log_.Count(std::string("\"") + key + "\""), 1);
    }
    EXPECT_EQ(store.GetInt("Max"), 2147483647);
    EXPECT_EQ(store.GetInt("Min"), -2147483647 - 1);
    EXPECT_EQ(log_.Count(LogLevel::Warning), 2);
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
    store.SetInt("Big", 4);
    store.SetInt("TotalCash", 1);  // a later write must not touch the unreadable row
  }
  log_.Clear();
  SqliteSavedState reopened(file_, clock_);
  EXPECT_EQ(reopened.GetInt("Big"), 4);
  EXPECT_EQ(RawDb(file_).Text("SELECT value FROM saved_state WHERE key = 'Small'"), "-2147483649");
  EXPECT_EQ(log_.Count(LogLevel::Warning), 1);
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
}  // namespace engine::test
