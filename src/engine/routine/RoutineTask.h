#pragma once
// Book-keeping of one started routine inside the World's scheduler.
#include <coroutine>
#include <cstdint>
#include <functional>

#include "routine/Routine.h"

namespace engine {

class Component;

struct RoutineTask {
  uint64_t id = 0;
  Component* owner = nullptr;
  Routine root;
  std::coroutine_handle<> leaf;  // innermost routine, the one waiting
  WaitKind wait = WaitKind::None;
  double until = 0;
  int64_t sinceFrame = 0;
  std::function<bool()> predicate;
  bool running = false;
  bool cancelled = false;
  bool finished = false;
  bool dead() const { return cancelled || finished; }
};

}  // namespace engine
