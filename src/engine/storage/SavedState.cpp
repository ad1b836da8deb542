/*
 * Holds the values in an ordered in-memory map: reads look a key up and fall back to the caller's
 * default, while both setters go through Put, which stores the value and then calls the Written
 * hook.
 */
#include "storage/SavedState.h"

#include <climits>

namespace engine {

static_assert(sizeof(int) == 4 && INT_MAX == 2147483647, "saved integers are 32-bit");

int MemorySavedState::GetInt(std::string_view key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const int* value = std::get_if<int>(&it->second);
  return value != nullptr ? *value : def;
}

std::string MemorySavedState::GetString(std::string_view key, std::string_view def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(def);
  const std::string* value = std::get_if<std::string>(&it->second);
  return value != nullptr ? *value : std::string(def);
}

bool MemorySavedState::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void MemorySavedState::SetInt(std::string_view key, int value) { Put(key, value); }

void MemorySavedState::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

void MemorySavedState::Written(const std::string&, const Value&) {}

// The map is updated before Written runs, so an override that looks the key up in values() finds
// the new value. It is handed the map's own key, not the caller's view.
void MemorySavedState::Put(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    it = values_.emplace(std::string(key), std::move(value)).first;
  } else {
    it->second = std::move(value);
  }
  Written(it->first, it->second);
}

}  // namespace engine
