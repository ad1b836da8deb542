/*
 * Hands each write to store_ first and reports it afterwards; reports made inside a batch queue in
 * batched_ until the outermost batch ends.
 */
#include "app/autoplay/SavedStateRecorder.h"

#include <fmt/format.h>

#include <algorithm>

namespace app {

void SavedStateRecorder::SetInt(std::string_view key, int value) {
  store_->SetInt(key, value);
  Report(key, std::to_string(value));
}

void SavedStateRecorder::SetString(std::string_view key, std::string_view value) {
  store_->SetString(key, value);
  Report(key, fmt::format("\"{}\"", value));
}

void SavedStateRecorder::BeginBatch() {
  ++batchDepth_;
  store_->BeginBatch();
}

void SavedStateRecorder::EndBatch() {
  // The store must close its batch first, since Report then asks it which keys stayed unsaved.
  // With two nested batches, only the second EndBatch reports.
  store_->EndBatch();
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  // Only now does each write know whether it reached the file.
  auto batched = std::move(batched_);
  batched_.clear();
  for (auto& [key, value] : batched) Report(key, std::move(value));
}

void SavedStateRecorder::Report(std::string_view key, std::string value) {
  if (batchDepth_ > 0) {
    batched_.emplace_back(std::string(key), std::move(value));
    return;
  }
  if (!listener_) return;
  const std::vector<std::string> unsaved = store_->UnsavedKeys();
  // The binary search relies on UnsavedKeys being in ascending order.
  listener_(key, value, !std::binary_search(unsaved.begin(), unsaved.end(), key));
}

}  // namespace app
