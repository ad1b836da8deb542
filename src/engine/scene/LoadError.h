#pragma once
// One problem found in scene or asset data, printed as "file: object path: field: message".
#include <string>

namespace engine {

struct LoadError {
  std::string file;
  std::string objectPath;
  std::string field;
  std::string message;
  std::string ToString() const {
    return file + ": " + (objectPath.empty() ? "-" : objectPath) + ": " + (field.empty() ? "-" : field) + ": " + message;
  }
  /// "object path: field: message" without the file (just the message when it names no place), for an
  /// error quoted in another's message.
  std::string Located() const {
    if (objectPath.empty() && field.empty()) return message;
    return (objectPath.empty() ? "-" : objectPath) + ": " + (field.empty() ? "-" : field) + ": " + message;
  }
};

}  // namespace engine
