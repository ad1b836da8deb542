#pragma once
// The saved game state in one SQLite file: every key is read at open, every write is committed
// (WAL journal, synchronous=FULL) before the call returns, so an acknowledged write survives
// kill -9 and power loss. Progress the file holds is never replaced by defaults: a file that cannot
// be read is never written, one that cannot be written is played from and written once it can be.
#include "storage/SavedState.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Clock;

namespace detail {
class SaveFileLock;
struct Salvage;
}  // namespace detail

class SqliteSavedState final : public MemorySavedState {
 public:
  enum class Status {
    Saving,      ///< every acknowledged write is in the file
    Failing,     ///< the last write did not reach the file; values stay in memory, every write retries them
    Diverted,    ///< the save could not be read; it is left alone and this session saves to divertedTo()
    MemoryOnly,  ///< nothing is saved this session (a damaged file that could not be moved aside)
    InUse,       ///< another game has the file; nothing was read and nothing is written
  };

  struct Options {
    /// How long opening waits for a lock another program holds on the file.
    std::chrono::milliseconds busyWait{2000};
    /// Opens tried before a locked file counts as unreadable for the session [Limit: >= 1].
    int openAttempts = 2;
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
  /// renamed to `<file>.damaged-<UTC time>[-n]` with its -wal/-shm/-journal, and what still reads of it
  /// is carried into a fresh file. A file that exists but cannot be read (permissions, a lock held past
  /// the wait, a newer format) is left alone and the session saves to `<file>.unsaved-<UTC time>`.
  /// A write that cannot reach the file is kept in memory and retried with every later write; each
  /// run of failures logs one error. `clock` dates the side files and must outlive the store.
  SqliteSavedState(std::filesystem::path file, const Clock& clock, Options options);
  SqliteSavedState(std::filesystem::path file, const Clock& clock) : SqliteSavedState(std::move(file), clock, Options{}) {}
  ~SqliteSavedState() override;
  SqliteSavedState(const SqliteSavedState&) = delete;
  SqliteSavedState& operator=(const SqliteSavedState&) = delete;

  void BeginBatch() override;
  void EndBatch() override;
  std::vector<std::string> UnsavedKeys() const override;

  /// Whether writes reach the file right now.
  Status status() const;
  /// The save file asked for.
  const std::filesystem::path& file() const { return file_; }
  /// Where this session saves when the save file could not be read; empty otherwise.
  const std::filesystem::path& divertedTo() const { return divertedTo_; }
  bool Retry() override;
  /// The value of `PRAGMA name` on the connection that writes (tests check its settings); empty
  /// without a connection or for a name that is not a plain word.
  std::string ConnectionPragma(std::string_view name) const;

 private:
  struct Connection;
  struct ConnectResult;

  void Written(const std::string& key, const Value& value) override;
  /// Where writes go: the save file, or the file beside it when diverted.
  const std::filesystem::path& target() const { return divertedTo_.empty() ? file_ : divertedTo_; }
  ConnectResult Connect(Values* loaded);
  void Open();
  /// Opens the file again after a failure; on success every value is pending.
  bool Reconnect(std::string& reason);
  /// Moves a damaged file aside and opens a fresh one with what it still holds, logging one error.
  bool ReplaceDamaged(const std::string& damage);
  /// Leaves the unreadable save alone for the session and saves beside it, logging one error.
  void Divert(const std::string& why);
  void Flush();
  bool WritePending(std::string& reason);
  void MarkAllPending();
  void ReportFailure(const std::string& reason);
  void CloseConnection();

  std::filesystem::path file_;
  std::filesystem::path divertedTo_;
  const Clock& clock_;
  Options options_;
  std::unique_ptr<detail::SaveFileLock> lock_;
  std::unique_ptr<Connection> connection_;
  std::set<std::string, std::less<>> pending_;
  int batchDepth_ = 0;
  bool failing_ = false;
  bool memoryOnly_ = false;
  bool inUse_ = false;
};

}  // namespace engine
