#pragma once
// Opens links in the system's browser or store by starting an opener program (xdg-open) with the
// link as one argument of an argument vector: no shell ever parses a link. Headless, the request is
// only recorded. Opener processes are reaped as they finish, so none is left behind as a zombie.
// Main thread only.
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "device/DeviceSettings.h"

namespace engine {

enum class LinkOutcome {
  Recorded,  // headless: nothing started
  Launched,  // the opener was started
  Failed,    // the opener could not be started
  Rejected,  // not a link the opener may be given
};

struct LinkRequest {
  std::string url;
  LinkOutcome outcome = LinkOutcome::Recorded;
  bool operator==(const LinkRequest&) const = default;
};

class LinkOpener {
 public:
  LinkOpener() = default;
  ~LinkOpener();
  LinkOpener(const LinkOpener&) = delete;
  LinkOpener& operator=(const LinkOpener&) = delete;

  /// Chooses what Open does; `opener` is the program and its leading arguments (empty: record only).
  void Configure(LinkMode mode, std::vector<std::string> opener);
  /// Opens the link (or records it, headless); empty links, links with a NUL byte or starting
  /// with '-' (the opener would read an option) are rejected with a warning.
  void Open(std::string_view url);
  /// Every request in order, with what became of it.
  const std::vector<LinkRequest>& requests() const { return requests_; }
  void ClearRequests() { requests_.clear(); }
  /// True when Open would start the opener now (the mode, and for Auto the display, decide).
  bool launches() const;

  /// Reaps openers that have ended, warning about any that failed; never blocks.
  void ReapFinished();
  /// Waits until every started opener has ended, warning about any that failed.
  void WaitForOpeners();
  /// Openers started and not yet reaped.
  size_t runningOpeners() const { return running_.size(); }

 private:
  struct Child {
    pid_t pid;
    std::string program;
    std::string url;
  };
  void Report(const Child& child, int status) const;
  void Reap(bool block);

  LinkMode mode_ = LinkMode::Record;
  std::vector<std::string> opener_ = {"xdg-open"};
  std::vector<LinkRequest> requests_;
  std::vector<Child> running_;
};

}  // namespace engine
