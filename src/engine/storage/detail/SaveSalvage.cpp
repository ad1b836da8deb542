/*
 * Recovers rows from a damaged save by working on a private copy. SalvageRows checks the
 * application id in the raw bytes, writes the database and its log into a temporary folder, opens
 * that copy read-only and scans the table in both key directions. Both scans fill one map of good
 * rows and one set of complaints, which become the result. A failure before the scans returns an
 * empty Salvage.
 */
#include "storage/detail/SaveSalvage.h"

#include <fmt/format.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <system_error>

#include "storage/detail/SaveFileHeader.h"
#include "storage/detail/SideFiles.h"
#include "storage/detail/SqliteHandle.h"

namespace engine::detail {

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool WriteFile(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
  return bool(out);
}

// A file shorter than the header gives 0. That cannot match a nonzero application id, so
// SalvageRows returns before it touches bytes 18 and 19.
std::uint32_t ApplicationIdOf(const std::string& bytes) {
  if (bytes.size() < kHeaderSize) return 0;
  std::uint32_t v = 0;
  for (std::size_t i = 68; i < 72; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[i]);
  return v;
}

// An empty path is how a failed creation shows. Removal takes an error code so that the destructor
// does not throw.
struct TempFolder {
  fs::path path;
  TempFolder() {
    std::error_code ec;
    // mkdtemp replaces the trailing X characters in place, so the pattern must be a writable
    // string.
    std::string pattern = (fs::temp_directory_path(ec) / "trevanix-salvage-XXXXXX").string();
    if (!ec && ::mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
};

// Why a row does not fit the table, or empty when it does.
std::string Misfit(sqlite3_stmt* row) {
  if (sqlite3_column_type(row, 0) != SQLITE_TEXT) return "a key that is not text";
  if (sqlite3_column_type(row, 1) != SQLITE_TEXT) return "no type";
  const std::string type = ColumnText(row, 1);
  // The value's storage class is checked against the declared type because a damaged file can hold
  // rows the table's own CHECK would refuse. A real number under type 'int' yields "a value that
  // is not a valid int".
  const int storage = sqlite3_column_type(row, 2);
  if (storage == SQLITE_NULL) return "a NULL value";
  if (type == "int" && storage == SQLITE_INTEGER) return {};
  if (type == "string" && storage == SQLITE_TEXT) return {};
  if (type != "int" && type != "string") return fmt::format("an unknown type '{}'", type);
  return fmt::format("a value that is not a valid {}", type);
}

// Reads rows in one direction until the end or the first error; a key met twice keeps its first row.
void Scan(sqlite3* db, const char* sql, std::map<std::string, SalvagedRow>& rows, std::set<std::string>& dropped) {
  Statement query;
  if (Prepare(db, sql, query) != SQLITE_OK) return;
  // Kept per scan, while `rows` and `dropped` span both. Sharing it would make the second scan
  // report every key the first had read as a duplicate.
  std::set<std::string> seen;
  while (sqlite3_step(query.stmt) == SQLITE_ROW) {
    const std::string key = ColumnText(query.stmt, 0);
    if (!seen.insert(key).second) {
      dropped.insert(fmt::format("\"{}\" (a second row for the key)", key));
      continue;
    }
    if (std::string why = Misfit(query.stmt); !why.empty()) {
      dropped.insert(fmt::format("\"{}\" ({})", key, why));
      continue;
    }
    // The reverse scan meets rows the forward scan already took; the earlier copy stays.
    if (rows.count(key) != 0) continue;
    SalvagedRow row;
    row.key = key;
    row.isInt = ColumnText(query.stmt, 1) == "int";
    if (row.isInt) {
      // Read at full 64-bit width, so a number too large for 32 bits reaches the caller unchanged.
      row.number = sqlite3_column_int64(query.stmt, 2);
    } else {
      row.text = ColumnText(query.stmt, 2);
    }
    rows.emplace(key, std::move(row));
  }
}

}  // namespace

Salvage SalvageRows(const fs::path& damaged, std::uint32_t applicationId) {
  Salvage out;
  std::string bytes = ReadFile(damaged);
  if (ApplicationIdOf(bytes) != applicationId) return out;
  // Declared before the database handle, so it is destroyed after it: SQLite closes the copy
  // before the folder is removed.
  TempFolder temp;
  if (temp.path.empty()) return out;
  const fs::path copy = temp.path / "save.db";
  // A missing log reads as empty. The copy is then marked 1, rollback journal, so SQLite does not
  // expect a log; otherwise it is marked 2 and the log is copied under the matching name.
  const std::string wal = ReadFile(WithSuffix(damaged, "-wal"));
  // A write or read version SQLite does not know would keep it from reading the copy at all.
  bytes[18] = bytes[19] = wal.empty() ? 1 : 2;
  if (!WriteFile(copy, bytes) || (!wal.empty() && !WriteFile(WithSuffix(copy, "-wal"), wal))) return out;

  Database db;
  if (sqlite3_open_v2(copy.c_str(), &db.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return out;
  std::map<std::string, SalvagedRow> rows;
  std::set<std::string> dropped;
  // A broken page ends a scan; reading from the other end too reaches the rows beyond it.
  Scan(db.db, "SELECT key, type, value FROM saved_state ORDER BY key", rows, dropped);
  // With keys a to z and a broken page holding only m, the first scan gives a to l and this one z
  // down to n.
  Scan(db.db, "SELECT key, type, value FROM saved_state ORDER BY key DESC", rows, dropped);
  // The map iterates in key order, which gives the result its order whichever scan found a row.
  for (auto& [key, row] : rows) out.rows.push_back(std::move(row));
  out.dropped.assign(dropped.begin(), dropped.end());
  return out;
}

}  // namespace engine::detail
