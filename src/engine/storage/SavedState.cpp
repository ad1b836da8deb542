#include "storage/SavedState.h"

#include <fmt/format.h>

#include <climits>

#include "core/Log.h"
#include "core/World.h"

namespace engine {

static_assert(sizeof(int) == 4 && INT_MAX == 2147483647, "saved integers are 32-bit");

namespace {
// Enough of a key or stored string to recognise it, escaped so that any bytes keep the line one line.
std::string Quoted(std::string_view text) {
  constexpr size_t kShownBytes = 40;
  return fmt::format("{:?}{}", text.substr(0, kShownBytes), text.size() > kShownBytes ? "..." : "");
}
}  // namespace

int MemorySavedState::GetInt(std::string_view key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (const int* value = std::get_if<int>(&it->second)) return *value;
  WarnWrongType(it->first, it->second, "an integer");
  return def;
}

std::string MemorySavedState::GetString(std::string_view key, std::string_view def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(def);
  if (const std::string* value = std::get_if<std::string>(&it->second)) return *value;
  WarnWrongType(it->first, it->second, "a string");
  return std::string(def);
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

void MemorySavedState::WarnWrongType(const std::string& key, const Value& stored, std::string_view wanted) const {
  // A value that could not be loaded at all was reported when the store was opened.
  if (std::holds_alternative<std::monostate>(stored)) return;
  if (!warnedKeys_.insert(key).second) return;
  const int* n = std::get_if<int>(&stored);
  const std::string held = n ? fmt::format("the integer {}", *n) : "the string " + Quoted(std::get<std::string>(stored));
  Log::Warningf("Saved {} holds {}, not {}; it reads as the default", Quoted(key), held, wanted);
}

// The World's store is made here, so core never includes this layer.
SavedState& World::savedState() {
  if (!savedState_) savedState_ = std::make_shared<MemorySavedState>();
  return *savedState_;
}

void World::SetSavedState(std::shared_ptr<SavedState> state) { savedState_ = std::move(state); }

}  // namespace engine
