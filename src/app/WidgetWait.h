#pragma once
// A scripted step that waits for a widget: due `after` frames past the first frame, from `from` on, where
// a click would reach the widget (its panel is up for a player), and due once.
#include <cstdint>
#include <optional>

namespace app {

class WidgetWait {
 public:
  WidgetWait(int64_t from, int64_t after) : from_(from), after_(after) {}
  /// True in the one frame the step is due; `reachable` tells whether a click reaches the widget now.
  bool Due(int64_t frame, bool reachable) {
    if (done_ || frame < from_) return false;
    if (!reachedAt_ && reachable) reachedAt_ = frame;
    if (!reachedAt_ || frame < *reachedAt_ + after_) return false;
    done_ = true;
    return true;
  }
  bool done() const { return done_; }

 private:
  int64_t from_;
  int64_t after_;
  std::optional<int64_t> reachedAt_;
  bool done_ = false;
};

}  // namespace app
