#include "device/LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "core/Log.h"

extern char** environ;

namespace engine {
namespace {

bool DisplayPresent() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* value = std::getenv(name); value != nullptr && *value != '\0') return true;
  return false;
}

// Why a link may not be handed to the opener; empty when it may.
std::string_view RejectionOf(std::string_view url) {
  if (url.empty()) return "it is empty";
  if (url.find('\0') != std::string_view::npos) return "it contains a NUL byte";
  // xdg-open has no "--"; a leading dash would be taken as one of its options.
  if (url.front() == '-') return "it starts with '-'";
  return {};
}

// Attributes so the opener starts with default signal handling whatever the game has changed.
class SpawnAttributes {
 public:
  SpawnAttributes() {
    ::posix_spawnattr_init(&attr_);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGCHLD);
    ::posix_spawnattr_setsigmask(&attr_, &none);
    ::posix_spawnattr_setsigdefault(&attr_, &defaults);
    ::posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }
  ~SpawnAttributes() { ::posix_spawnattr_destroy(&attr_); }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;
  const posix_spawnattr_t* get() const { return &attr_; }

 private:
  posix_spawnattr_t attr_;
};

}  // namespace

LinkOpener::~LinkOpener() {
  Reap(false);
  if (running_.empty()) return;
  // Openers still running (a browser that stays in front of its launcher) are waited for off the
  // main thread, so the World's end neither blocks nor leaves zombies.
  std::vector<pid_t> pids;
  for (const Child& c : running_) pids.push_back(c.pid);
  std::thread([pids] {
    for (pid_t pid : pids) {
      int status = 0;
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }
  }).detach();
}

void LinkOpener::Configure(LinkMode mode, std::vector<std::string> opener) {
  mode_ = mode;
  opener_ = std::move(opener);
}

bool LinkOpener::launches() const {
  switch (mode_) {
    case LinkMode::Record: return false;
    case LinkMode::Launch: return true;
    case LinkMode::Auto: return DisplayPresent();
  }
  return false;
}

void LinkOpener::Open(std::string_view url) {
  if (std::string_view why = RejectionOf(url); !why.empty()) {
    Log::Warningf("Link not opened: {} ({:?})", why, url);
    requests_.push_back({std::string(url), LinkOutcome::Rejected});
    return;
  }
  if (!launches() || opener_.empty()) {
    Log::Infof("Link recorded, not opened (headless): {:?}", url);
    requests_.push_back({std::string(url), LinkOutcome::Recorded});
    return;
  }

  std::vector<std::string> args = opener_;
  args.emplace_back(url);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  static const SpawnAttributes attributes;
  pid_t pid = 0;
  int error = ::posix_spawnp(&pid, argv[0], nullptr, attributes.get(), argv.data(), environ);
  if (error != 0) {
    Log::Warningf("Cannot open link {:?}: starting '{}' failed ({})", url, opener_.front(), std::strerror(error));
    requests_.push_back({std::string(url), LinkOutcome::Failed});
    return;
  }
  Log::Infof("Opening link {:?} with '{}'", url, opener_.front());
  running_.push_back({pid, opener_.front(), std::string(url)});
  requests_.push_back({std::string(url), LinkOutcome::Launched});
}

void LinkOpener::ReapFinished() { Reap(false); }

void LinkOpener::WaitForOpeners() { Reap(true); }

void LinkOpener::Reap(bool block) {
  std::erase_if(running_, [&](const Child& child) {
    int status = 0;
    pid_t r;
    do {
      r = ::waitpid(child.pid, &status, block ? 0 : WNOHANG);
    } while (r < 0 && errno == EINTR);
    if (r == 0) return false;  // still running
    // ECHILD: someone else reaped it; nothing left to wait for.
    if (r == child.pid) Report(child, status);
    return true;
  });
}

void LinkOpener::Report(const Child& child, int status) const {
  const std::string& program = child.program;
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
    Log::Warningf("Link opener '{}' exited with status {} for {:?}", program, WEXITSTATUS(status), child.url);
  else if (WIFSIGNALED(status))
    Log::Warningf("Link opener '{}' was ended by signal {} for {:?}", program, WTERMSIG(status), child.url);
}

}  // namespace engine
