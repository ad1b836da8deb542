#pragma once
// The mediation's only logger. Error lines always reach the engine log; warning and info lines only
// when the configuration's logType is Full; assert and exception lines never.
#include <string_view>

namespace Korvane::Logger {

/// The log category of a line.
enum class LogType { Error, Assert, Warning, Info, Exception };

class Logs {
 public:
  /// Writes the line to the engine log as the current World's configuration allows.
  static void ShowLog(std::string_view message, LogType logType);
};

}  // namespace Korvane::Logger
