#pragma once
// Book-keeping of one started routine inside the World's scheduler.
#include <coroutine>
#include <cstdint>
#include <functional>

#include "routine/Routine.h"

namespace engine {

class Component;
class World;

// Aligned to a cache line, with what the scheduler reads every frame at the front: a frame's pass
// over a thousand waiting routines then costs one line each.
struct alignas(64) RoutineTask {
  std::coroutine_handle<> leaf;  // innermost routine, the one waiting
  int64_t sinceFrame = 0;
  double until = 0;
  WaitKind wait = WaitKind::None;
  bool running = false;
  bool cancelled = false;
  bool finished = false;
  World* world = nullptr;  // the waits read its clock without touching the owner
  bool dead() const { return cancelled || finished; }

  uint64_t id = 0;
  Component* owner = nullptr;
  // The owner's live routines, linked through the tasks; a task leaves the list when it ends.
  RoutineTask* prevOfOwner = nullptr;
  RoutineTask* nextOfOwner = nullptr;
  Routine root;
  std::function<bool()> predicate;
};

// The wait nearly every looping routine takes each frame, kept inline; the scheduler stamps the frame.
inline void NextFrame::await_suspend(Routine::Handle h) const {
  RoutineTask* t = h.promise().task;
  t->leaf = h;
  t->wait = WaitKind::Frame;
}

}  // namespace engine
