#pragma once
// Book-keeping of one started routine inside the World's scheduler. The scheduler holds bare coroutine
// frames; the routine type that makes them, and its waits, live above core (routine/).
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class Component;
class World;

// What a routine waits for; the scheduler tests it once per frame.
enum class WaitKind { None, Frame, GameTime, RealTime, Until };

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

  RoutineTask() = default;
  RoutineTask(const RoutineTask&) = delete;
  RoutineTask& operator=(const RoutineTask&) = delete;
  ~RoutineTask() { DestroyFrames(); }
  /// Destroys the routine's frame, and with it those of the routines it awaits.
  void DestroyFrames() {
    if (root) std::exchange(root, {}).destroy();
  }

  uint64_t id = 0;
  Component* owner = nullptr;
  // The owner's live routines, linked through the tasks; a task leaves the list when it ends.
  RoutineTask* prevOfOwner = nullptr;
  RoutineTask* nextOfOwner = nullptr;
  std::coroutine_handle<> root;  // the started routine's frame, owned by the task
  std::function<bool()> predicate;
};

}  // namespace engine
