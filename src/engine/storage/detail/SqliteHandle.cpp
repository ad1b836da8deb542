/*
 * Thin wrappers over SQLite's C calls: they return its result codes or a bool, and copy text out
 * so that it outlives the statement.
 */
#include "storage/detail/SqliteHandle.h"

#include <fmt/format.h>

#include <cstring>

namespace engine::detail {

int Prepare(sqlite3* db, std::string_view sql, Statement& out, unsigned flags) {
  out.Finalize();
  // The length is passed explicitly, so `sql` needs no terminating NUL.
  return sqlite3_prepare_v3(db, sql.data(), int(sql.size()), flags, &out.stmt, nullptr);
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

std::string Describe(sqlite3* db) {
  if (db == nullptr) return "out of memory";
  std::string text = sqlite3_errmsg(db);
  if (int error = sqlite3_system_errno(db); error != 0) text += fmt::format(" ({})", std::strerror(error));
  return text;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const unsigned char* t = sqlite3_column_text(stmt, column);
  if (t == nullptr) return {};
  // The byte count is asked for after the text, because fetching text may convert the value and
  // change its length.
  return std::string(reinterpret_cast<const char*>(t), size_t(sqlite3_column_bytes(stmt, column)));
}

bool QueryText(sqlite3* db, std::string_view sql, std::string& out) {
  Statement query;
  // On failure `out` keeps its old value; rows after the first are not read.
  if (Prepare(db, sql, query) != SQLITE_OK || sqlite3_step(query.stmt) != SQLITE_ROW) return false;
  out = ColumnText(query.stmt, 0);
  return true;
}

}  // namespace engine::detail
