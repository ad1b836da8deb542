/*
 * Moves control between coroutine frames and records what a suspended one waits for. A wait stores
 * its kind and the waiting frame, the leaf, in the task for the World to resume later. Awaiting a
 * routine makes the child the leaf and its end hands the leaf back, so nested routines share one
 * task.
 */
#include "routine/Routine.h"

#include "core/Component.h"
#include "core/World.h"

namespace engine {
namespace {
void SetWait(Routine::Handle h, WaitKind kind, double until) {
  RoutineTask* t = h.promise().task;
  t->leaf = h;
  t->wait = kind;
  t->until = until;
}
}  // namespace

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  // A child's end resumes its parent directly, within the same frame.
  if (p.continuation) {
    p.task->leaf = p.continuation;
    return p.continuation;
  }
  if (p.task) p.task->finished = true;
  // Only a routine without a parent gets here; the noop handle returns control to whoever resumed
  // it.
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  promise_type& child = h_.promise();
  child.task = parent.promise().task;
  child.continuation = parent;
  child.task->leaf = h_;
  return h_;
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
  // At game time 10, a wait of 0.5 seconds ends at 10.5.
  SetWait(h, WaitKind::GameTime, h.promise().task->world->clock().time + seconds);
}

void WaitSecondsRealtime::await_suspend(Routine::Handle h) const {
  SetWait(h, WaitKind::RealTime, h.promise().task->world->clock().realtimeSinceStartup + seconds);
}

// A member of Component, defined here with the routine type it takes: the World's scheduler in core
// handles bare frames and never needs that type.
RoutineHandle Component::StartCoroutine(Routine routine) {
  // Released first, so the Routine's destructor does not destroy a frame that is about to run.
  Routine::Handle frame = routine.Release();
  if (!frame) return {};
  return world().StartRoutine(*this, frame, frame.promise().task);
}

void WaitUntil::await_suspend(Routine::Handle h) {
  SetWait(h, WaitKind::Until, 0);
  h.promise().task->predicate = std::move(predicate);
}

}  // namespace engine
