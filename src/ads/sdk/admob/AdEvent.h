#pragma once
// An event of the library's objects: handlers are added and removed from the main thread and called on
// the thread that raises it (the library's own, or the caller's when delivery is inline).
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace GoogleMobileAds::Api {

template <class Args>
class AdEvent {
 public:
  using Handler = std::function<void(const Args&)>;

  /// Adds a handler; returns the id that Remove takes.
  int Add(Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_.emplace_back(nextId_, std::move(handler));
    return nextId_++;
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
  /// Handlers added and not removed.
  int count() const {
    std::lock_guard lock(mutex_);
    return int(handlers_.size());
  }
  /// Calls the handlers as they stood when the raise began.
  void Raise(const Args& args) const {
    std::vector<std::pair<int, Handler>> handlers;
    {
      std::lock_guard lock(mutex_);
      handlers = handlers_;
    }
    for (auto& [id, h] : handlers) h(args);
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::pair<int, Handler>> handlers_;
  int nextId_ = 1;
};

}  // namespace GoogleMobileAds::Api
