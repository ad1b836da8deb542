#pragma once
// The saved game state in one SQLite file: every key is read at open, every write is committed
// (WAL journal, synchronous=FULL) before the call returns, so an acknowledged write survives
// kill -9 and power loss.
#include "storage/SavedState.h"

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class Clock;

class SqliteSavedState final : public MemorySavedState {
 public:
  enum class Status {
    Saving,      ///< every acknowledged write is in the file
    Failing,     ///< the last write did not reach the file; values stay in memory, the next write retries them
    MemoryOnly,  ///< a damaged file could not be moved aside; nothing is saved this session
  };

  /// The one table of the file; the file also carries `PRAGMA application_id` and `user_version`.
  static constexpr std::string_view kSchema =
      "CREATE TABLE saved_state (\n"
      "  key   TEXT PRIMARY KEY NOT NULL,\n"
      "  type  TEXT NOT NULL CHECK (type IN ('int', 'string')),\n"
      "  value NOT NULL,\n"
      "  CHECK ((type = 'int' AND typeof(value) = 'integer') OR (type = 'string' AND typeof(value) = 'text'))\n"
      ") WITHOUT ROWID";
  static constexpr int kApplicationId = 0x54525658;  // "TRVX"
  static constexpr int kSchemaVersion = 1;

  /// Opens or creates `file` and its folder; never throws. A damaged file, or one that is not ours, is
  /// renamed to `<file>.damaged-<UTC time>[-n]` with its -wal/-shm/-journal and a fresh file replaces it.
  /// A write that cannot reach the file is kept in memory and retried with every later write; each run
  /// of failures logs one error. `clock` dates the renamed files and must outlive the store.
  SqliteSavedState(std::filesystem::path file, const Clock& clock);
  ~SqliteSavedState() override;
  SqliteSavedState(const SqliteSavedState&) = delete;
  SqliteSavedState& operator=(const SqliteSavedState&) = delete;

  /// Whether writes reach the file right now.
  Status status() const;
  /// The save file this store writes.
  const std::filesystem::path& file() const { return file_; }

 private:
  struct Connection;
  struct ConnectResult;

  void Written(const std::string& key, const Value& value) override;
  ConnectResult Connect(Values* loaded) const;
  /// Opens the file again after a failure; on success every value is pending.
  bool Reconnect(std::string& reason);
  /// Moves a damaged file aside and opens a fresh one, logging one error; false when not reconnected.
  bool ReplaceDamaged(const std::string& damage);
  void Flush();
  bool WritePending(std::string& reason);
  void MarkAllPending();
  void ReportFailure(const std::string& reason);

  std::filesystem::path file_;
  const Clock& clock_;
  std::unique_ptr<Connection> connection_;
  std::set<std::string, std::less<>> pending_;
  bool failing_ = false;
  bool memoryOnly_ = false;
};

}  // namespace engine
