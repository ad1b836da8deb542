#pragma once
// A saved game state that passes every read and write to another store and reports each write, so the
// autoplay run can print what the game stored and tell when an end sequence has finished writing.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "storage/SavedState.h"

namespace app {

class SavedStateRecorder : public engine::SavedState {
 public:
  /// Called after each write with the key, the value as text (integers in decimal, strings quoted)
  /// and whether it reached the store's file; a batch's writes are reported when the batch ends.
  using Listener = std::function<void(std::string_view key, const std::string& value, bool saved)>;

  /// Records the writes to store, which does the keeping.
  explicit SavedStateRecorder(std::unique_ptr<engine::SavedState> store) : store_(std::move(store)) {}

  /// Replaces the listener; an empty one reports nothing.
  void SetListener(Listener listener) { listener_ = std::move(listener); }

  using SavedState::GetInt;
  int GetInt(std::string_view key, int def) const override { return store_->GetInt(key, def); }
  void SetInt(std::string_view key, int value) override;
  std::string GetString(std::string_view key, std::string_view def) const override { return store_->GetString(key, def); }
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override { return store_->HasKey(key); }
  void BeginBatch() override;
  void EndBatch() override;
  std::vector<std::string> UnsavedKeys() const override { return store_->UnsavedKeys(); }
  bool Retry() override { return store_->Retry(); }

 private:
  void Report(std::string_view key, std::string value);

  std::unique_ptr<engine::SavedState> store_;
  Listener listener_;
  int batchDepth_ = 0;
  std::vector<std::pair<std::string, std::string>> batched_;
};

}  // namespace app
