/*
 * Each setter writes to the wrapped store before it reports to the listener, with strings quoted
 * so "5" and 5 differ.
 */
#include "app/autoplay/SavedStateRecorder.h"

#include <fmt/format.h>

namespace app {

void SavedStateRecorder::SetInt(std::string_view key, int value) {
  store_->SetInt(key, value);
  if (listener_) listener_(key, std::to_string(value));
}

void SavedStateRecorder::SetString(std::string_view key, std::string_view value) {
  store_->SetString(key, value);
  if (listener_) listener_(key, fmt::format("\"{}\"", value));
}

}  // namespace app
