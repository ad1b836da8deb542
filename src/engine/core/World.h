#pragma once
// A World holds the objects of the running scenes, steps them frame by frame with injected time,
// and owns the engine's services for them. Tests build a World of their own.
#include <atomic>
#include <coroutine>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/GameObject.h"
#include "core/Random.h"
#include "core/RoutineTask.h"
#include "core/Time.h"
#include "core/TypeSlot.h"
#include "core/WorldSystem.h"

namespace engine {

class SavedState;
class Clock;
class Device;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The World whose frame is running on this thread (else the last one made current).
  static World& Current();
  static World* CurrentOrNull();
  void MakeCurrent();

  // ---- objects
  /// Creates an active object (under parent when given); it belongs to the active scene.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  /// Removes the object (with its children) or component at the end of the frame, or after
  /// delaySeconds of game time. Asking twice, or for one already gone, is harmless.
  void Destroy(Object* object, double delaySeconds = 0);
  /// Active object by name, or by slash path from a root ("Canvas/Pause"); null when none.
  GameObject* Find(std::string_view nameOrPath) const;
  /// Object by slash path from a root, active or not.
  GameObject* FindByPath(std::string_view path) const;
  /// First active object with the tag, in hierarchy order.
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (GameObject* root : roots())
      if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (GameObject* root : roots())
      for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
  }
  /// Root objects in order (scene roots and those kept across loads).
  const std::vector<GameObject*>& roots() const {
    if (rootsDirty_) CompactRoots();
    return roots_;
  }
  /// Keeps a root object (and its children) when scenes are replaced.
  void DontDestroyOnLoad(GameObject& object);
  /// Removes every root object not kept across loads, at once (scene replacement).
  void RemoveSceneObjects();
  /// Removes everything now, with callbacks.
  void Clear();

  // ---- building (scene loader): objects made inside a build are held inactive until it ends
  GameObject& CreateHeldObject(std::string name, Transform* parent = nullptr);
  /// Ends a build: held objects become live, Awake/OnEnable run in hierarchy order.
  void ReleaseHeld(const std::vector<GameObject*>& roots);
  /// Drops a failed build without any callback.
  void DiscardHeld(const std::vector<GameObject*>& roots);

  // ---- frame
  /// Runs one frame of realDeltaSeconds: posted calls, fixed steps, Update, routines, LateUpdate, removals.
  void Step(double realDeltaSeconds);
  FrameClock& clock() { return clock_; }
  const FrameClock& clock() const { return clock_; }
  RandomGenerator& random() { return random_; }
  /// Queues a call for the start of the next frame; safe from any thread.
  void Post(std::function<void()> call);
  /// Runs the queued calls now (normally done by Step).
  void DrainPosted();
  /// True on the thread that steps this World.
  bool OnMainThread() const;

  // ---- services
  /// Per-World storage for the game's static fields; lives until the World ends, across scene loads.
  template <class T>
  T& Statics() {
    const size_t slot = TypeSlot<T>();
    if (slot >= statics_.size()) statics_.resize(slot + 1);
    if (!statics_[slot]) statics_[slot] = std::make_shared<T>();
    return *static_cast<T*>(statics_[slot].get());
  }
  /// Per-World system, made on first use; systems take part in the frame in the order they were made.
  template <class S>
  S& System() {
    if (S* found = FindSystem<S>()) return *found;
    auto s = std::make_unique<S>(*this);
    S* raw = s.get();
    const size_t slot = TypeSlot<S>();
    if (slot >= systemIndex_.size()) systemIndex_.resize(slot + 1, nullptr);
    systemIndex_[slot] = raw;
    systems_.push_back(std::move(s));
    return *raw;
  }
  template <class S>
  S* FindSystem() const {
    const size_t slot = TypeSlot<S>();
    return slot < systemIndex_.size() ? static_cast<S*>(systemIndex_[slot]) : nullptr;
  }
  /// The saved game state (an in-memory store unless one was set).
  SavedState& savedState();
  void SetSavedState(std::shared_ptr<SavedState> state);
  /// The device clock (the system clock unless one was set).
  Clock& deviceClock();
  void SetClock(std::shared_ptr<Clock> clock);
  /// The device services (links, quit, reachability, screen, Android bridge, analytics); headless until configured.
  Device& device();
  /// Folder of scenes, templates and resources.
  const std::string& assetRoot() const { return assetRoot_; }
  void SetAssetRoot(std::string root) { assetRoot_ = std::move(root); }

  // ---- used by Component, ObjectRef and the routine scheduler
  Object* Resolve(uint32_t slot, uint32_t gen) const;
  /// Takes over a started routine's frame and runs its first step; `frameTask` is where the frame reads
  /// its task. A frame the World refuses (owner removed or inactive) is destroyed at once.
  RoutineHandle StartRoutine(Component& owner, std::coroutine_handle<> frame, RoutineTask*& frameTask);
  void StopRoutine(Component& owner, RoutineHandle handle);
  void StopRoutines(Component& owner);
  void SyncObject(GameObject& object);
  void SyncTree(GameObject& root);
  size_t objectCount() const { return objects_.size(); }
  size_t routineCount() const;

 private:
  friend class GameObject;
  friend class Transform;
  friend class Component;
  void Register(Object& object);
  /// Frees an object's slot for reuse; references to the object read null from then on.
  void Release(Object& object);
  void AttachComponent(GameObject& go, Component& c);
  void SyncComponent(GameObject& go, Component& c);
  void RunPendingStarts();
  void RunRoutines();
  void RemoveNow(GameObject& go);
  void RemoveComponentNow(Component& c);
  void ProcessRemovals();
  void Compact();
  void CompactRoots() const;
  void CancelTask(RoutineTask& task);
  void Resume(RoutineTask& task);
  void TaskEnded(RoutineTask& task);
  GameObject& NewObject(std::string name, Transform* parent, bool held);
  GameObject* FindPath(std::string_view path, bool activeOnly) const;

  struct Slot {
    Object* object = nullptr;
    uint32_t gen = 1;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  // Removed roots stay listed until the next read or the batch's end: taking each out at once
  // costs a shift of the whole list per removal.
  mutable std::vector<GameObject*> roots_;
  mutable bool rootsDirty_ = false;
  std::vector<GameObject*> heldRoots_;  // roots of builds not yet released
  std::vector<Component*> components_;  // creation order; compacted after removals
  // Per phase (fixed, update, late), the enabled components with work in it, in creation order: a
  // frame touches none that is switched off or in an inactive level. A component joins as it is
  // enabled and leaves as it is disabled, removed or found to have no work in the phase; the running
  // phase's cursor is moved with the list so none is skipped or called twice.
  std::vector<Component*> phases_[3];
  std::ptrdiff_t phaseCursor_[3] = {-1, -1, -1};  // the index being called; -1 when not running
  uint64_t phaseCalling_[3] = {};                  // the order of the one being called
  uint64_t nextOrder_ = 0;
  void ListPhases(Component& c);
  void UnlistPhases(Component& c);
  void UnlistPhase(Component& c, int phase);
  template <class F>
  void RunPhase(int phase, F&& call);
  std::vector<Component*> pendingStart_;
  struct PendingRemoval {
    uint32_t slot;
    uint32_t gen;
    double at;  // game time
  };
  std::vector<PendingRemoval> removals_;
  std::vector<std::unique_ptr<Component>> removedComponents_;  // components taken off, freed by Compact
  bool compactPending_ = false;

  std::vector<std::unique_ptr<RoutineTask>> tasks_;
  uint64_t nextTaskId_ = 1;
  bool sweepTasks_ = false;  // some task ended since the last sweep

  FrameClock clock_;
  RandomGenerator random_;
  std::mutex postMutex_;
  std::vector<std::function<void()>> posted_;
  std::atomic<std::thread::id> mainThread_;  // read from any thread by OnMainThread

  std::vector<std::shared_ptr<void>> statics_;  // by TypeSlot
  std::vector<std::unique_ptr<WorldSystem>> systems_;
  std::vector<WorldSystem*> systemIndex_;  // by TypeSlot
  std::shared_ptr<SavedState> savedState_;  // shared: the deleter travels with it
  std::shared_ptr<Clock> deviceClock_;
  double accumulator_ = 0;
  std::string assetRoot_ = "assets";
  bool tearingDown_ = false;
};

/// Removes an object or component through its World (see World::Destroy).
void Destroy(Object* object, double delaySeconds = 0);

}  // namespace engine
