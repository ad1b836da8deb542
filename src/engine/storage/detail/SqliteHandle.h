#pragma once
// Small owners and helpers over the SQLite C interface, shared by the save store's pieces.
#include <sqlite3.h>

#include <string>
#include <string_view>

namespace engine::detail {

/// A prepared statement, finalized with its owner.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { Finalize(); }
  void Finalize() {
    sqlite3_finalize(stmt);
    stmt = nullptr;
  }
};

/// A database handle, closed with its owner; statements must be finalized before.
struct Database {
  sqlite3* db = nullptr;
  Database() = default;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  ~Database() { sqlite3_close_v2(db); }
};

/// Prepares `sql` into `out`, replacing what it held; an SQLite result code.
int Prepare(sqlite3* db, std::string_view sql, Statement& out, unsigned flags = 0);
/// Runs statements that return nothing of interest; SQLITE_OK when they completed.
int Exec(sqlite3* db, const char* sql);
/// The handle's last error with the system's errno where there is one.
std::string Describe(sqlite3* db);
/// All bytes of a text column, NULs included.
std::string ColumnText(sqlite3_stmt* stmt, int column);
/// The first column of the single row `sql` returns as text; false when it fails or returns no row.
bool QueryText(sqlite3* db, std::string_view sql, std::string& out);

}  // namespace engine::detail
