#pragma once
// Parses the text of a data file into json without ever throwing: a syntax error, a number beyond the
// range of a double (1e309) or nesting deeper than kMaxDepth is a LoadError naming where the reading
// stopped. In scene and template data that is the object (by its name, or "objects[2]" before the name
// is read) and the field below it ("position[0]"); in other files the field is the path from the top
// ("sequence[1].rewarded.failOver").
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "scene/LoadError.h"

namespace engine {

class JsonParser {
 public:
  /// Deepest nesting of arrays and objects accepted; deeper data would exhaust the stack of every
  /// recursive reader (and of the library's own printing and copying).
  static constexpr int kMaxDepth = 256;

  /// The parsed text; nullopt with the reason in error (file names the source) when it cannot be read.
  static std::optional<nlohmann::json> Parse(std::string_view text, const std::string& file, LoadError* error);
};

}  // namespace engine
