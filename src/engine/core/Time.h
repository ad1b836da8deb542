#pragma once
// The frame clock of a World, and the Time facade that game code reads (the current World's clock).
#include <cassert>
#include <cstdint>

namespace engine {

struct FrameClock {
  double time = 0;                  // game seconds since the world started
  double deltaTime = 0;             // game seconds of this frame
  double unscaledDeltaTime = 0;     // real seconds of this frame
  double realtimeSinceStartup = 0;  // real seconds since the world started
  double timeScale = 1;             // one global value, the last writer wins
  double fixedDeltaTime = 0.02;     // game seconds of one physics step
  double maximumDeltaTime = 1.0 / 3.0;
  double fixedTime = 0;
  int64_t frameCount = 0;
  bool inFixedStep = false;
};

namespace detail {
// The clock of this thread's current World, kept beside it so that behaviours reading the time every
// frame pay no call for it.
extern constinit thread_local FrameClock* currentClock;
}  // namespace detail

class Time {
 public:
  /// Game seconds of this frame (the fixed step inside FixedUpdate).
  static double deltaTime() {
    const FrameClock& c = Clock();
    return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
  }
  static double unscaledDeltaTime() { return Clock().unscaledDeltaTime; }
  /// Game seconds since start (the fixed clock inside FixedUpdate).
  static double time() {
    const FrameClock& c = Clock();
    return c.inFixedStep ? c.fixedTime : c.time;
  }
  static double realtimeSinceStartup() { return Clock().realtimeSinceStartup; }
  static double timeScale() { return Clock().timeScale; }
  /// Sets the global time scale; negative values are taken as 0.
  static void SetTimeScale(double scale);
  static double fixedDeltaTime() { return Clock().fixedDeltaTime; }
  static int64_t frameCount() { return Clock().frameCount; }

 private:
  static FrameClock& Clock() {
    assert(detail::currentClock && "no World on this thread");
    return *detail::currentClock;
  }
};

}  // namespace engine
