#pragma once
// The saved game state: a persistent map from case-sensitive keys to 32-bit integers or strings.
// Main thread only.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class SavedState {
 public:
  virtual ~SavedState() = default;

  /// Integer under `key`; `def` when the key is missing or holds a string.
  virtual int GetInt(std::string_view key, int def) const = 0;
  /// Integer under `key`; 0 when the key is missing or holds a string.
  int GetInt(std::string_view key) const { return GetInt(key, 0); }
  /// Stores an integer, replacing whatever the key held.
  virtual void SetInt(std::string_view key, int value) = 0;
  /// String under `key`; `def` when the key is missing or holds an integer.
  virtual std::string GetString(std::string_view key, std::string_view def) const = 0;
  /// Stores a string (any bytes), replacing whatever the key held.
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  /// True when the key holds a value of either type.
  virtual bool HasKey(std::string_view key) const = 0;

  /// Opens a batch: the writes until the matching EndBatch reach the store together, all or none.
  /// Batches nest; only the outermost EndBatch writes. Use SavedStateBatch rather than these two.
  virtual void BeginBatch() {}
  virtual void EndBatch() {}
  /// Keys whose latest value is held in memory only, not yet in the store's file; sorted.
  virtual std::vector<std::string> UnsavedKeys() const { return {}; }
  /// Tries again to write what is held in memory only; true when nothing is left unsaved.
  virtual bool Retry() { return UnsavedKeys().empty(); }
};

/// Groups the writes made while it lives into one batch of `state`.
class SavedStateBatch {
 public:
  explicit SavedStateBatch(SavedState& state) : state_(state) { state_.BeginBatch(); }
  ~SavedStateBatch() { state_.EndBatch(); }
  SavedStateBatch(const SavedStateBatch&) = delete;
  SavedStateBatch& operator=(const SavedStateBatch&) = delete;

 private:
  SavedState& state_;
};

/// A store that lives only as long as the object; the base of the file-backed store.
/// A key read as the type it does not hold logs one warning with its stored value, once per key.
class MemorySavedState : public SavedState {
 public:
  using SavedState::GetInt;
  int GetInt(std::string_view key, int def) const override;
  void SetInt(std::string_view key, int value) override;
  std::string GetString(std::string_view key, std::string_view def) const override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;

 protected:
  // monostate: the key exists but its stored value cannot be read as either type.
  using Value = std::variant<std::monostate, int, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;

  /// Called after every write with the key and its new value.
  virtual void Written(const std::string& key, const Value& value);
  const Values& values() const { return values_; }
  /// Replaces every value without calling Written (loading).
  void Reset(Values values) { values_ = std::move(values); }

 private:
  void Put(std::string_view key, Value value);
  // The value held by a key read as the other type; warns the first time for that key.
  void WarnWrongType(const std::string& key, const Value& stored, std::string_view wanted) const;

  Values values_;
  // Keys already warned of: a key read every frame must not flood the log.
  mutable std::set<std::string, std::less<>> warnedKeys_;
};

/// Opens the SQLite store at `file` (created with its folder when missing); never fails: see SqliteSavedState.
std::unique_ptr<SavedState> OpenSavedState(const std::filesystem::path& file);

/// The player's save file: $XDG_DATA_HOME/trevanix/save.db, else $HOME/.local/share/trevanix/save.db;
/// creates the folder.
std::filesystem::path DefaultSaveFile();

}  // namespace engine
