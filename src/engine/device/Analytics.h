#pragma once
// Custom analytics events: a name and a string-keyed parameter map. Every event is recorded in
// memory (tests observe it) and, when a file is set, appended to it as one JSON line
// {"time": "...Z", "event": name, "parameters": {...}}. Main thread only.
#include <chrono>
#include <concepts>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "device/AnalyticsValue.h"

namespace engine {

using AnalyticsParameters = std::map<std::string, AnalyticsValue>;

struct AnalyticsEvent {
  std::chrono::system_clock::time_point time;
  std::string name;
  AnalyticsParameters parameters;

  /// A parameter's text (numbers in decimal); empty when the event has no such parameter.
  std::string Parameter(const std::string& key) const;
};

class Analytics {
 public:
  using Now = std::function<std::chrono::system_clock::time_point()>;
  /// `now` stamps each event (the World's device clock).
  explicit Analytics(Now now) : now_(std::move(now)) {}

  /// Records an event and appends it to the file, if one is set; an empty name is dropped with a warning.
  void LogEvent(std::string_view name, const AnalyticsParameters& parameters = {});
  /// Same, for parameters that are all text (a template so that a braced list picks the overload above).
  template <class M>
    requires std::same_as<M, std::map<std::string, std::string>>
  void LogEvent(std::string_view name, const M& parameters) {
    LogEvent(name, AnalyticsParameters(parameters.begin(), parameters.end()));
  }
  /// Events in the order they were logged.
  const std::vector<AnalyticsEvent>& events() const { return events_; }
  void ClearEvents() { events_.clear(); }

  /// Where events are appended (its folder is made on the first write); empty: memory only.
  void SetFile(std::filesystem::path file);
  const std::filesystem::path& file() const { return file_; }

  /// The event as its file line, without the newline.
  static std::string ToJsonLine(const AnalyticsEvent& event);

 private:
  void Append(const AnalyticsEvent& event);

  Now now_;
  std::vector<AnalyticsEvent> events_;
  std::filesystem::path file_;
  bool failing_ = false;  // the last write failed; its warning is not repeated for every event
  bool lineCut_ = false;  // the last write stopped inside its line
};

/// $XDG_DATA_HOME/trevanix/analytics.jsonl (absolute XDG_DATA_HOME only), else
/// $HOME/.local/share/trevanix/analytics.jsonl; empty when neither is known.
std::filesystem::path DefaultAnalyticsFile();

}  // namespace engine
