#pragma once
// What every library object shares with the answers queued for it: once it is destroyed, no answer
// reaches its handlers any more, and destroying waits for an answer being delivered to finish.
#include <mutex>

namespace AdSimulation {

struct AdObjectState {
  /// Runs f unless the object was destroyed; f's handlers run under the delivery lock.
  template <class F>
  void Deliver(F&& f) {
    std::lock_guard lock(delivery_);
    if (!destroyed_) f();
  }
  /// After this returns no handler of the object runs (on any thread) again.
  void MarkDestroyed() {
    std::lock_guard lock(delivery_);
    destroyed_ = true;
  }
  /// True once destroyed.
  bool destroyed() {
    std::lock_guard lock(delivery_);
    return destroyed_;
  }

 private:
  // Recursive: a handler delivered inline may destroy its own object.
  std::recursive_mutex delivery_;
  bool destroyed_ = false;
};

}  // namespace AdSimulation
