/*
 * Runs queued tasks one at a time on a worker thread, earliest due first and ties by order number.
 * Callers change the list under mutex_ and signal wake_; the worker signals idle_ after each task,
 * which Settle and AnswerNow wait on.
 */
#include "sdk/simulation/Dispatcher.h"

#include <algorithm>

namespace AdSimulation {

Dispatcher::Dispatcher() : thread_([this] { Run(); }) {}

Dispatcher::~Dispatcher() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void Dispatcher::Enqueue(double delaySeconds, std::function<void()> task) {
  auto delay = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(std::max(0.0, delaySeconds)));
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back({Clock::now() + delay, nextOrder_++, std::move(task)});
  }
  wake_.notify_all();
}

bool Dispatcher::AnyDue(Clock::time_point now) const {
  return std::any_of(tasks_.begin(), tasks_.end(), [&](const Task& t) { return t.due <= now; });
}

// The running task has already left tasks_, so running_ must be checked too.
void Dispatcher::Settle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [&] { return !running_ && !AnyDue(Clock::now()); });
}

void Dispatcher::AnswerNow() {
  {
    std::lock_guard lock(mutex_);
    auto now = Clock::now();
    // Overdue tasks keep their earlier time and still go first. The rest tie and run in the order
    // given: of two tasks waiting 5 s and 2 s, the 5 s one runs first if it was queued first.
    for (Task& t : tasks_) t.due = std::min(t.due, now);
  }
  wake_.notify_all();
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [&] { return !running_ && tasks_.empty(); });
}

void Dispatcher::Run() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    if (tasks_.empty()) {
      wake_.wait(lock);
      continue;
    }
    auto next = std::min_element(tasks_.begin(), tasks_.end(), [](const Task& a, const Task& b) {
      return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    if (Clock::time_point due = next->due; due > Clock::now()) {
      wake_.wait_until(lock, due);  // a copy: the list may grow while the lock is let go
      continue;
    }
    // Moved out before the lock is released, because an Enqueue during the run may reallocate
    // tasks_.
    std::function<void()> task = std::move(next->run);
    tasks_.erase(next);
    running_ = true;
    lock.unlock();
    task();
    task = nullptr;  // its captures go before the next answer, off the lock
    lock.lock();
    running_ = false;
    idle_.notify_all();
  }
}

}  // namespace AdSimulation
