#pragma once
// The own thread of a simulated network library: runs the answers it is given in the order they fall
// due (answers due at the same moment in the order given), each after its delay in real time.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace AdSimulation {

class Dispatcher {
 public:
  /// Starts the thread.
  Dispatcher();
  /// Stops the thread; answers not yet run are dropped.
  ~Dispatcher();
  Dispatcher(const Dispatcher&) = delete;
  Dispatcher& operator=(const Dispatcher&) = delete;

  /// Runs task on the thread after delaySeconds of real time [Limit: >= 0].
  void Enqueue(double delaySeconds, std::function<void()> task);
  /// Waits until every answer due by now has run.
  void Settle();
  /// Makes every waiting answer due now, then waits until all have run.
  void AnswerNow();
  /// True when called on the library's thread.
  bool OnThread() const { return std::this_thread::get_id() == thread_.get_id(); }

 private:
  using Clock = std::chrono::steady_clock;
  struct Task {
    Clock::time_point due;
    uint64_t order;
    std::function<void()> run;
  };
  void Run();
  bool AnyDue(Clock::time_point now) const;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::vector<Task> tasks_;
  uint64_t nextOrder_ = 0;
  bool running_ = false;
  bool stop_ = false;
  std::thread thread_;  // last: starts once the rest is ready
};

}  // namespace AdSimulation
