#pragma once
// Follows the ad networks' desktop libraries during a run: sets how they answer (filled or not, answers
// delivered in order on the frame's thread so runs repeat) and prints each request they receive and each
// full-screen test ad they put on screen, which it watches to the end and closes as a player would.
#include <functional>
#include <string>

namespace engine {
class World;
}

namespace app {

/// Sets every network of the World to fill requests (or not), and to answer on the frame's thread in
/// order (inline) or on its library's thread.
void SetAdAnswers(engine::World& world, bool fill, bool inlineAnswers);

class AdWatcher {
 public:
  using Print = std::function<void(const std::string& line)>;

  explicit AdWatcher(Print print) : print_(std::move(print)) {}

  /// Sets every network of the World to fill (or not) and to answer inline.
  void Configure(engine::World& world, bool fill);
  /// Prints what the networks received and showed since the last look.
  void Observe(engine::World& world);
  /// Full-screen ads seen on screen so far.
  int shown() const { return shown_; }

 private:
  Print print_;
  size_t admobRequests_ = 0;
  size_t audienceRequests_ = 0;
  size_t unityRequests_ = 0;
  int shown_ = 0;
};

}  // namespace app
