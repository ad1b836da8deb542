/*
 * Formats message text with fmt: Item("Levels", 2) gives "Levels[2]" and Entries(0) gives "0
 * entries".
 */
#include "scene/CheckHelpers.h"

#include <fmt/format.h>

namespace engine::checks {

std::string Item(const char* field, size_t i) { return fmt::format("{}[{}]", field, i); }

std::string Entries(size_t n) { return n == 1 ? std::string("1 entry") : fmt::format("{} entries", n); }

}  // namespace engine::checks
