#include "device/Analytics.h"

#include <date/date.h>
#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <system_error>

#include "core/Log.h"

namespace engine {
namespace fs = std::filesystem;

std::string AnalyticsEvent::Parameter(const std::string& key) const {
  auto it = parameters.find(key);
  return it == parameters.end() ? std::string() : it->second.text();
}

void Analytics::LogEvent(std::string_view name, const AnalyticsParameters& parameters) {
  if (name.empty()) {
    Log::Warning("Analytics event without a name dropped");
    return;
  }
  events_.push_back({now_(), std::string(name), parameters});
  if (!file_.empty()) Append(events_.back());
}

void Analytics::SetFile(fs::path file) {
  file_ = std::move(file);
  failing_ = false;
  lineCut_ = false;
}

std::string Analytics::ToJsonLine(const AnalyticsEvent& event) {
  nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
  for (const auto& [key, value] : event.parameters) {
    if (value.isNumber()) parameters[key] = value.number();
    else parameters[key] = value.text();
  }
  nlohmann::ordered_json line;
  line["time"] = date::format("%FT%TZ", date::floor<std::chrono::milliseconds>(event.time));
  line["event"] = event.name;
  line["parameters"] = std::move(parameters);
  // Text from the game is not promised to be UTF-8; a bad byte becomes U+FFFD instead of losing the event.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void Analytics::Append(const AnalyticsEvent& event) {
  // After a line was cut short, start on a fresh line so the next event still reads as JSON.
  std::string line = (lineCut_ ? "\n" : "") + ToJsonLine(event) + "\n";
  size_t done = 0;
  std::error_code ec;
  if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
  // One write on an O_APPEND descriptor keeps each line whole even if two game processes log at once.
  int fd = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  int error = fd < 0 ? errno : 0;
  while (fd >= 0 && done < line.size()) {
    ssize_t n = ::write(fd, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : EIO;
      break;
    }
    done += size_t(n);
  }
  if (fd >= 0 && ::close(fd) != 0 && error == 0) error = errno;
  if (error != 0 && !failing_)
    Log::Warningf("Cannot write analytics to {} ({}); events are kept in memory only until it works again",
                  file_.string(), std::strerror(error));
  failing_ = error != 0;
  if (done > 0) lineCut_ = done < line.size();
}

fs::path DefaultAnalyticsFile() {
  fs::path folder;
  // XDG asks to ignore a relative XDG_DATA_HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && fs::path(xdg).is_absolute()) {
    folder = fs::path(xdg);
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    folder = fs::path(home) / ".local" / "share";
  } else if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr) {
    folder = fs::path(user->pw_dir) / ".local" / "share";
  } else {
    return {};
  }
  return folder / "trevanix" / "analytics.jsonl";
}

}  // namespace engine
