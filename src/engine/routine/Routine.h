#pragma once
// Timed routines: C++20 coroutines started by a component and resumed by its World once per frame.
//
//   Routine Blink() {
//     co_await WaitSeconds(0.5);          // game time: stands still at time scale 0
//     co_await WaitSecondsRealtime(1);    // real time
//     co_await NextFrame();
//     co_await WaitUntil([&] { return ready; });
//     co_await OtherRoutine();            // runs it to its end, first step at once
//   }
//
// A routine is move-only and owns its frame; the component that started it owns it while it runs,
// and it ends when that component's object is deactivated or removed, or on StopCoroutine.
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

#include "core/RoutineTask.h"

namespace engine {

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineTask* task = nullptr;
    std::coroutine_handle<> continuation;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return bool(h_); }
  bool done() const { return !h_ || h_.done(); }
  Handle handle() const { return h_; }
  void Reset() {
    if (h_) std::exchange(h_, {}).destroy();
  }
  /// Gives the frame up to the caller, who destroys it from then on.
  Handle Release() { return std::exchange(h_, {}); }

  // Awaiting a routine runs it as a child: its first step at once, the parent resumes when it ends.
  bool await_ready() const noexcept { return done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

 private:
  explicit Routine(Handle h) : h_(h) {}
  Handle h_;
};

/// Waits s seconds of game time (scaled; stands still while the time scale is 0).
struct WaitSeconds {
  explicit WaitSeconds(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

/// Waits s seconds of real time, whatever the time scale.
struct WaitSecondsRealtime {
  explicit WaitSecondsRealtime(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

/// Waits until the next frame's routine pass.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

/// Waits until the predicate holds, tested once per frame from the next frame on.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

// The wait nearly every looping routine takes each frame, kept inline; the scheduler stamps the frame.
inline void NextFrame::await_suspend(Routine::Handle h) const {
  RoutineTask* t = h.promise().task;
  t->leaf = h;
  t->wait = WaitKind::Frame;
}

}  // namespace engine
