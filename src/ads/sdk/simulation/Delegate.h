#pragma once
// A callback slot of a library object, as the networks' client libraries have them: one handler set in
// place of all the others, or handlers added and taken off one by one. Handlers are changed from the
// main thread and called on the thread that raises the callback.
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace AdSimulation {

template <class... Args>
class Delegate {
 public:
  using Handler = std::function<void(Args...)>;

  /// Makes handler the only one (none for an empty handler); returns its id.
  int Set(Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_.clear();
    return AddLocked(std::move(handler));
  }
  /// Adds a handler after those there; returns the id that Remove takes (0 for an empty handler).
  int Add(Handler handler) {
    std::lock_guard lock(mutex_);
    return AddLocked(std::move(handler));
  }
  /// Takes the handler off; nothing when it is not there.
  void Remove(int id) {
    std::lock_guard lock(mutex_);
    std::erase_if(handlers_, [&](const auto& h) { return h.first == id; });
  }
  /// Takes every handler off.
  void Clear() {
    std::lock_guard lock(mutex_);
    handlers_.clear();
  }
  /// Handlers there now.
  int count() const {
    std::lock_guard lock(mutex_);
    return int(handlers_.size());
  }
  /// Calls the handlers as they stood when the raise began, in the order added.
  void Raise(const Args&... args) const {
    std::vector<std::pair<int, Handler>> handlers;
    {
      std::lock_guard lock(mutex_);
      handlers = handlers_;
    }
    for (auto& [id, h] : handlers) h(args...);
  }

 private:
  int AddLocked(Handler handler) {
    if (!handler) return 0;
    handlers_.emplace_back(nextId_, std::move(handler));
    return nextId_++;
  }

  mutable std::mutex mutex_;
  std::vector<std::pair<int, Handler>> handlers_;
  int nextId_ = 1;
};

}  // namespace AdSimulation
