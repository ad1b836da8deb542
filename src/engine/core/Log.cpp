/*
 * Sends each log line to the console and then to the registered sinks, all on the caller's thread.
 * One process-wide state holds the switches and the sinks, and its mutex stays held while sinks
 * run, so a sink must not call back into Log. A capture registers such a sink and copies entries
 * into its own list under a second mutex, taken after the first.
 */
#include "core/Log.h"

#include <cstdio>
#include <map>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::map<int, Log::Sink> sinks;
  int nextId = 1;
  bool console = true;
  bool quietInfo = false;
};

// Built on first use, so logging from another file's static initialisers works.
LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  // One lock for the whole line keeps lines whole and lets a sink be removed safely.
  std::lock_guard lock(s.mutex);
  if (s.console) {
    if (level == LogLevel::Info) {
      if (!s.quietInfo) std::fprintf(stdout, "%.*s\n", int(message.size()), message.data()), std::fflush(stdout);
    } else {
      const char* prefix = level == LogLevel::Error ? "error: " : "warning: ";
      std::fprintf(stderr, "%s%.*s\n", prefix, int(message.size()), message.data());
    }
  }
  // Without sinks the message is never copied into an entry.
  if (s.sinks.empty()) return;
  LogEntry entry{level, std::string(message)};
  // The map is ordered by id, so sinks run in the order they were added.
  for (auto& [id, sink] : s.sinks) sink(entry);
}

int Log::AddSink(Sink sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.sinks.emplace(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.sinks.erase(id);
}

void Log::SetConsole(bool on) {
  std::lock_guard lock(State().mutex);
  State().console = on;
}

bool Log::console() {
  std::lock_guard lock(State().mutex);
  return State().console;
}

void Log::SetConsoleQuietInfo(bool quiet) {
  std::lock_guard lock(State().mutex);
  State().quietInfo = quiet;
}

LogCapture::LogCapture() {
  id_ = Log::AddSink([this](const LogEntry& e) {
    std::lock_guard lock(mutex_);
    entries_.push_back(e);
  });
}

// Waits for a write in progress, so no sink call can touch this capture once its members go.
LogCapture::~LogCapture() { Log::RemoveSink(id_); }

std::vector<LogEntry> LogCapture::entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

std::vector<std::string> LogCapture::lines(LogLevel level) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (auto& e : entries_)
    if (e.level == level) out.push_back(e.message);
  return out;
}

int LogCapture::Count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (auto& e : entries_)
    if (e.message.find(text) != std::string::npos) ++n;
  return n;
}

int LogCapture::Count(LogLevel level) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (auto& e : entries_)
    if (e.level == level) ++n;
  return n;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

}  // namespace engine
