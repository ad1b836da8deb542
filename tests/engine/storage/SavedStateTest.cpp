// The store's read/write rules, run against the memory store and the SQLite store alike; the
// SQLite store is also checked again after closing and reopening its file.
#include "storage/SavedState.h"

#include "core/Log.h"
#include "engine/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {
namespace {

// Tables of writes and expected reads are run through one parameterized fixture, once for each
// backend. A table row gets its own folder and store, is written, read, reopened and read again,
// so the second read of a SQLite store depends on its file. Both backends share the same expected
// values; they differ in the number of warnings, because a reopened SQLite store is a new object
// while the memory store stays the same one.
enum class Backend { Memory, Sqlite };

using Written = std::variant<int, std::string>;

// The type held in value picks the setter: an int goes through SetInt, a string through SetString.
struct Write {
  std::string key;
  Written value;
};

// Two integer defaults are needed to tell a stored value from a missing one: a missing key reads 7
// and 0, a stored 0 reads 0 and 0. Rows are filled by position, so a field added in the middle
// shifts the values after it.
struct Case {
  const char* name;
  std::vector<Write> writes;
  std::string key;           // read after the writes
  int intOrSeven;            // GetInt(key, 7)
  int intOrZero;             // GetInt(key)
  std::string stringOrD;     // GetString(key, "d")
  bool has;                  // HasKey(key)
};

// The length is given because the constructor without it stops at the embedded zero and would keep
// just "a".
const std::string kBytes("a\0b\xff\n", 5);
// Pasted into SQL text, this key would end the quoted literal and start a second statement; it
// must come back as an ordinary key.
const std::string kSqlLike = "x'); DROP TABLE saved_state; --";
const std::string kLongKey(10'000, 'k');
const std::string kLongValue(100'000, 'v');

// The rows copy the constants above while this table is initialized. Objects in one source file
// are initialized in order, so those constants must stay above it.
const std::vector<Case> kCases = {
    {"missing key gives the reader's defaults", {}, "TotalCash", 7, 0, "d", false},
    {"int", {{"TotalCash", 250}}, "TotalCash", 250, 250, "d", true},
    {"zero is a value, not a missing key", {{"Sound", 0}}, "Sound", 0, 0, "d", true},
    {"negative int", {{"Grenades", -4}}, "Grenades", -4, -4, "d", true},
    {"int minimum", {{"K", INT_MIN}}, "K", INT_MIN, INT_MIN, "d", true},
    {"int maximum", {{"K", INT_MAX}}, "K", INT_MAX, INT_MAX, "d", true},
    {"string of digits is not an int", {{"sysString", std::string("-8586237700854775808")}}, "sysString", 7, 0,
     "-8586237700854775808", true},
    {"empty string is a value", {{"K", std::string()}}, "K", 7, 0, "", true},
    {"string replaced by int", {{"K", std::string("x")}, {"K", 5}}, "K", 5, 5, "d", true},
    {"int replaced by string", {{"K", 5}, {"K", std::string("x")}}, "K", 7, 0, "x", true},
    {"last write wins", {{"K", 1}, {"K", 2}, {"K", 3}}, "K", 3, 3, "d", true},
    {"other casing is another key", {{"totalcash", 5}, {"TOTALCASH", 6}}, "TotalCash", 7, 0, "d", false},
    {"keys differing in case stay apart", {{"Sound", 0}, {"sound", 1}}, "Sound", 0, 0, "d", true},
    {"a key's prefix is not the key", {{"LevelsUnlocked1", 3}}, "LevelsUnlocked", 7, 0, "d", false},
    {"empty key", {{"", 3}}, "", 3, 3, "d", true},
    {"string bytes kept exactly", {{"K", kBytes}}, "K", 7, 0, kBytes, true},
    {"non-ASCII key", {{"Größe✓", 9}}, "Größe✓", 9, 9, "d", true},
    {"key text is data", {{kSqlLike, 1}}, kSqlLike, 1, 1, "d", true},
    {"long key and value", {{kLongKey, kLongValue}}, kLongKey, 7, 0, kLongValue, true},
};

class SavedStateSemantics : public ::testing::TestWithParam<Backend> {
 protected:
  std::unique_ptr<SavedState> Open(const std::filesystem::path& file) {
    if (GetParam() == Backend::Memory) return std::make_unique<MemorySavedState>();
    return OpenSavedState(file);
  }
  // The memory store has no file to reopen: it stays the same object.
  void Reopen(std::unique_ptr<SavedState>& store, const std::filesystem::path& file) {
    if (GetParam() == Backend::Memory) return;
    // The old store is closed first. With the assignment alone, Open would run while the old store
    // still had the file open, and the new one might read it before that store had finished.
    store.reset();
    store = Open(file);
  }

  test::TempFolder folder_;
  LogCapture log_;
};

void Check(const SavedState& store, const Case& c) {
  // Reads come before HasKey: reading with a default must not create the key.
  EXPECT_EQ(store.GetInt(c.key, 7), c.intOrSeven);
  EXPECT_EQ(store.GetInt(c.key), c.intOrZero);
  EXPECT_EQ(store.GetString(c.key, "d"), c.stringOrD);
  EXPECT_EQ(store.HasKey(c.key), c.has);
}

TEST_P(SavedStateSemantics, ReadsAfterWrites) {
  int keysWithAValue = 0;
  for (size_t i = 0; i < kCases.size(); ++i) {
    const Case& c = kCases[i];
    SCOPED_TRACE(c.name);
    // A bool adds 0 or 1; rows whose key is absent at the end cause no warning.
    keysWithAValue += c.has;
    const auto file = folder_ / ("case" + std::to_string(i)) / "save.db";
    auto store = Open(file);
    for (const Write& w : c.writes) {
      if (const int* n = std::get_if<int>(&w.value)) {
        store->SetInt(w.key, *n);
      } else {
        store->SetString(w.key, std::get<std::string>(w.value));
      }
    }
    Check(*store, c);
    Reopen(store, file);
    Check(*store, c);
  }
  // Check reads every key as both types: a key with a value warns once in each store that reads it.
  EXPECT_EQ(log_.Count(LogLevel::Error), 0);
  // A row whose key has a value is read once or twice as the wrong type in each Check, yet warns
  // once per store. With 16 such rows in the table that makes 16 warnings for memory and 32 for
  // SQLite.
  EXPECT_EQ(log_.Count(LogLevel::Warning), keysWithAValue * (GetParam() == Backend::Memory ? 1 : 2));
}

struct WrongTypeCase {
  const char* name;
  Write write;
  std::vector<std::string> shown;  // each found in the warning
};

// The fragments pin exact text. The comma after the empty quotes shows that nothing stands between
// them, and the closing quote after 40 letters shows that the 100,000-letter value is cut at
// exactly 40. The bytes must appear as visible escapes, not raw.
const std::vector<WrongTypeCase> kWrongTypes = {
    {"cash held as a string", {"TotalCash", std::string("1200")}, {"\"TotalCash\"", "the string \"1200\"", "not an integer"}},
    {"day count held as an empty string", {"ClaimedDays", std::string()}, {"\"ClaimedDays\"", "the string \"\","}},
    {"character held as words", {"SelectedPlayer", std::string("two")}, {"\"SelectedPlayer\"", "the string \"two\""}},
    {"claim time held as an integer", {"sysString", -5}, {"\"sysString\"", "the integer -5", "not a string"}},
    {"long string is cut", {"K", kLongValue}, {"the string \"" + std::string(40, 'v') + "\"..."}},
    {"bytes are escaped", {"K", kBytes}, {"the string \"a\\x00b\\xff\\n\""}},
};

TEST_P(SavedStateSemantics, AKeyReadAsTheOtherTypeWarnsOncePerStoreWithItsValue) {
  for (size_t i = 0; i < kWrongTypes.size(); ++i) {
    const WrongTypeCase& c = kWrongTypes[i];
    SCOPED_TRACE(c.name);
    log_.Clear();
    const auto file = folder_ / ("wrong" + std::to_string(i)) / "save.db";
    auto store = Open(file);
    const std::string& key = c.write.key;
    // A null n means the row holds a string. It picks the setter here and, inside readWrong, which
    // getter counts as the wrong one.
    const int* n = std::get_if<int>(&c.write.value);
    if (n) {
      store->SetInt(key, *n);
    } else {
      store->SetString(key, std::get<std::string>(c.write.value));
    }
    store->SetInt("Sound", 1);
    store->SetString("Name", "x");
    // Capturing store by reference lets the same lambda read the new object after Reopen has
    // replaced it.
    const auto readWrong = [&] {
      for (int read = 0; read < 3; ++read) {
        if (n) {
          EXPECT_EQ(store->GetString(key, "d"), "d");
        } else {
          EXPECT_EQ(store->GetInt(key, 7), 7);
          EXPECT_EQ(store->GetInt(key), 0);
        }
        // Reads of the type a key holds, and of missing keys, say nothing.
        EXPECT_EQ(store->GetInt("Sound", 0), 1);
        EXPECT_EQ(store->GetString("Name", ""), "x");
        EXPECT_EQ(store->GetInt("Missing", 4), 4);
        EXPECT_EQ(store->GetString("Missing", "m"), "m");
      }
    };
    readWrong();
    const std::vector<std::string> warnings = log_.lines(LogLevel::Warning);
    // An ASSERT, because warnings[0] is read next and must exist.
    ASSERT_EQ(warnings.size(), 1u);
    for (const std::string& part : c.shown) EXPECT_NE(warnings[0].find(part), std::string::npos) << warnings[0];
    EXPECT_EQ(warnings[0].find('\n'), std::string::npos) << "one line";
    EXPECT_TRUE(store->HasKey(key));

    Reopen(store, file);
    readWrong();
    // The log is not cleared after the first round, so this total includes the warning already
    // checked above.
    EXPECT_EQ(log_.Count(LogLevel::Warning), GetParam() == Backend::Memory ? 1 : 2) << "a reopened store warns again";
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
  }
}

TEST_P(SavedStateSemantics, EveryKeyOfASessionIsThereAfterReopen) {
  const auto file = folder_ / "save.db";
  auto store = Open(file);
  for (int i = 0; i < 40; ++i) {
    // Values run from -20000 to 19000 and pass through 0 at i = 20; string lengths run from 0 to
    // 39. The defaults 1 and "?" used when reading match none of them, so a lost key cannot pass.
    store->SetInt("Int" + std::to_string(i), i * 1000 - 20000);
    store->SetString("Str" + std::to_string(i), std::string(size_t(i), 'a' + char(i % 26)));
  }
  Reopen(store, file);
  for (int i = 0; i < 40; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(store->GetInt("Int" + std::to_string(i), 1), i * 1000 - 20000);
    EXPECT_EQ(store->GetString("Str" + std::to_string(i), "?"), std::string(size_t(i), 'a' + char(i % 26)));
  }
  // Int39 is the last key written, so this one must be absent.
  EXPECT_FALSE(store->HasKey("Int40"));
}

INSTANTIATE_TEST_SUITE_P(Backends, SavedStateSemantics, ::testing::Values(Backend::Memory, Backend::Sqlite),
                         [](const auto& caseInfo) { return caseInfo.param == Backend::Memory ? "Memory" : "Sqlite"; });

}  // namespace
}  // namespace engine
