#include "core/World.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "core/Log.h"

namespace engine {

// Written by SetCurrent together with tlsCurrent, so clock readers on this thread follow the
// current World without looking it up.
constinit thread_local FrameClock* detail::currentClock = nullptr;

namespace {
thread_local World* tlsCurrent = nullptr;
// Worlds alive on this thread, oldest first: when the current one ends, the newest left takes over.
thread_local std::vector<World*> tlsLive;

// The one place that writes both thread-local pointers, which keeps them from naming different
// Worlds. Null clears both.
void SetCurrent(World* world) {
  tlsCurrent = world;
  detail::currentClock = world ? &world->clock() : nullptr;
}

// Game and real times summed frame by frame fall a hair short of a round total; a wait or a delay
// due at 1 s is due at the frame that reaches 1 s.
constexpr double kDueSlack = 1e-9;

// Callbacks a World runs read that World through Time and Random, whichever World is current.
class CurrentScope {
 public:
  // Scopes nest: the one created last restores what it found, so a callback of World A that steps
  // into World B returns to A.
  explicit CurrentScope(World* world) : previous_(tlsCurrent) { SetCurrent(world); }
  ~CurrentScope() { SetCurrent(previous_); }
  CurrentScope(const CurrentScope&) = delete;
  CurrentScope& operator=(const CurrentScope&) = delete;

 private:
  World* previous_;
};

template <class F>
void Preorder(GameObject& go, F&& f) {
  f(go);
  // Children may be added by callbacks; index fresh each time.
  auto& children = go.transform().children();
  for (size_t i = 0; i < children.size(); ++i) Preorder(children[i]->gameObject(), f);
}

// Removed objects are mostly the newest: look from the back.
template <class T>
void EraseFromBack(std::vector<T*>& list, T* item) {
  // A reverse iterator's base() lies one element after the one it refers to, hence std::next
  // before base(). With {A, B, C} and item C, it is rbegin() and std::next(it).base() points at C.
  // An absent item leaves the list as it was.
  auto it = std::find(list.rbegin(), list.rend(), item);
  if (it != list.rend()) list.erase(std::next(it).base());
}

// Depth-first snapshot, parents before children, without recursion. Children are pushed in reverse
// so the first is popped first: R with children A (holding A1) and B gives R, A, A1, B. Callers
// iterate the copy because callbacks may change the hierarchy meanwhile.
std::vector<GameObject*> Subtree(GameObject& root) {
  std::vector<GameObject*> out;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    out.push_back(go);
    auto& ch = go->transform().children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
  return out;
}
}  // namespace

Object* ResolveObject(const World* world, uint32_t slot, uint32_t gen) { return world->Resolve(slot, gen); }

// The constructing thread counts as the main one until Step stores the thread it runs on.
World::World() : mainThread_(std::this_thread::get_id()) {
  tlsLive.push_back(this);
  SetCurrent(this);
}

// The order matters: objects go first, while the systems told of each removed component still
// exist. Then tasks, systems from newest to oldest, and statics last, so destructors of the
// earlier ones can still reach statics.
World::~World() {
  World* wasCurrent = tlsCurrent;
  SetCurrent(this);
  // Keeps SyncComponent from waking components that callbacks add during Clear.
  tearingDown_ = true;
  Clear();
  tasks_.clear();
  while (!systems_.empty()) systems_.pop_back();
  systemIndex_.clear();
  statics_.clear();
  std::erase(tlsLive, this);
  // If another World was current before, it becomes current again; otherwise the newest one left
  // on this thread takes over, or none.
  if (wasCurrent == this || !wasCurrent) wasCurrent = tlsLive.empty() ? nullptr : tlsLive.back();
  SetCurrent(wasCurrent);
}

World& World::Current() {
  assert(tlsCurrent && "no World on this thread");
  return *tlsCurrent;
}
World* World::CurrentOrNull() { return tlsCurrent; }
void World::MakeCurrent() { SetCurrent(this); }

// ---------------------------------------------------------------- objects

void World::Register(Object& object) {
  // A freed slot is reused with the generation its removal raised. If slot 3 was handed out with
  // generation 1 and then freed, its next object gets (3, 2), and an old reference (3, 1) resolves
  // to null.
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = uint32_t(slots_.size());
    slots_.push_back({});
  }
  slots_[slot].object = &object;
  object.world_ = this;
  object.slot_ = slot;
  object.gen_ = slots_[slot].gen;
}

void World::Release(Object& object) {
  // A new generation first: every reference to the old occupant reads null from now on.
  Slot& slot = slots_[object.slot_];
  ++slot.gen;
  slot.object = nullptr;
  freeSlots_.push_back(object.slot_);
}

// Null for a slot out of range or a generation that has moved on, so a stale reference cannot
// reach the slot's new occupant.
Object* World::Resolve(uint32_t slot, uint32_t gen) const {
  if (slot >= slots_.size() || slots_[slot].gen != gen) return nullptr;
  return slots_[slot].object;
}

GameObject& World::NewObject(std::string name, Transform* parent, bool held) {
  std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
  GameObject& ref = *go;
  Register(ref);
  ref.building_ = held;
  // A held child is linked to its parent at once; only a held root needs the separate list, since
  // it has no parent to be found through.
  if (parent) {
    ref.transform_.parent_ = parent;
    parent->children_.push_back(&ref.transform_);
  } else if (held) {
    heldRoots_.push_back(&ref);  // joins the roots when the build is released
  } else {
    roots_.push_back(&ref);
  }
  objects_.push_back(std::move(go));
  return ref;
}

GameObject& World::CreateObject(std::string name, Transform* parent) { return NewObject(std::move(name), parent, false); }
GameObject& World::CreateHeldObject(std::string name, Transform* parent) { return NewObject(std::move(name), parent, true); }

void World::AttachComponent(GameObject& go, Component& c) {
  Register(c);
  components_.push_back(&c);
  c.order_ = nextOrder_++;
  if (!go.activeInHierarchy()) return;
  if (go.syncing_) {
    // Added from one of this object's own callbacks: the newcomer still wakes before AddComponent
    // returns; the sync already running reconciles the rest.
    CurrentScope scope(this);
    SyncComponent(go, c);
  } else {
    SyncObject(go);
  }
}

// Three separate passes: all roots are listed and all building_ flags cleared before the first
// callback runs, so an Awake in the first root already finds the later roots live.
void World::ReleaseHeld(const std::vector<GameObject*>& roots) {
  for (GameObject* root : roots)
    if (auto it = std::find(heldRoots_.begin(), heldRoots_.end(), root); it != heldRoots_.end()) {
      heldRoots_.erase(it);
      roots_.push_back(root);
    }
  for (GameObject* root : roots)
    for (GameObject* go : Subtree(*root)) go->building_ = false;
  for (GameObject* root : roots)
    if (!root->removed()) SyncTree(*root);
}

void World::DiscardHeld(const std::vector<GameObject*>& roots) {
  std::vector<GameObject*> all;
  for (GameObject* root : roots)
    for (GameObject* go : Subtree(*root)) all.push_back(go);
  for (GameObject* root : roots) {
    if (Transform* p = root->transform_.parent_) {
      auto& sib = p->children_;
      sib.erase(std::remove(sib.begin(), sib.end(), &root->transform_), sib.end());
    } else {
      roots_.erase(std::remove(roots_.begin(), roots_.end(), root), roots_.end());
      heldRoots_.erase(std::remove(heldRoots_.begin(), heldRoots_.end(), root), heldRoots_.end());
    }
  }
  for (GameObject* go : all) {
    go->removed_ = true;
    for (auto& c : go->components_) {
      c->removed_ = true;
      StopRoutines(*c);
      for (auto& s : systems_) s->OnComponentRemoved(*c);
      Release(*c);
    }
    Release(*go);
  }
  compactPending_ = true;
  Compact();
}

void World::SyncTree(GameObject& root) {
  for (GameObject* go : Subtree(root)) SyncObject(*go);
}

// Brings an object's components in line with its current state. A nested call for the same object
// just sets syncAgain_, and the outer loop makes another pass until a pass ends with no such
// request. Callbacks that keep toggling state would therefore keep it looping.
void World::SyncObject(GameObject& go) {
  if (go.removed_) return;
  if (go.syncing_) {
    // A callback of this object changed its state: finish the callback first, then reconcile.
    go.syncAgain_ = true;
    return;
  }
  CurrentScope scope(this);
  go.syncing_ = true;
  do {
    go.syncAgain_ = false;
    // By index: callbacks may add components.
    for (size_t i = 0; i < go.components_.size(); ++i) SyncComponent(go, *go.components_[i]);
  } while (go.syncAgain_);
  go.syncing_ = false;
}

void World::SyncComponent(GameObject& go, Component& c) {
  if (c.removed_) return;
  bool active = go.activeInHierarchy();
  if (active && !c.awoken_ && !tearingDown_) {
    c.awoken_ = true;
    c.startPending_ = true;
    pendingStart_.push_back(&c);
    c.Awake();
    active = go.activeInHierarchy();
  }
  bool want = active && c.enabled_ && c.awoken_;
  if (want && !c.enabledState_) {
    c.enabledState_ = true;
    ListPhases(c);
    c.OnEnable();
  } else if (!want && c.enabledState_) {
    c.enabledState_ = false;
    UnlistPhases(c);
    c.OnDisable();
  }
  if (c.routines_ && !go.activeInHierarchy()) StopRoutines(c);
}

void World::Destroy(Object* object, double delaySeconds) {
  if (!object || object->removed_ || object->world_ != this) return;
  if (delaySeconds <= 0) object->destroyRequested_ = true;
  // An immediate request stores -1, which is due at any game time from 0 up. A delayed one stores
  // an absolute time: a delay of 0.5 asked for at 2.0 gives 2.5. Duplicates are queued as they
  // come and dropped when the slot no longer resolves.
  removals_.push_back({object->slot_, object->gen_, delaySeconds > 0 ? clock_.time + delaySeconds : -1.0});
}

void Destroy(Object* object, double delaySeconds) {
  if (object) object->world().Destroy(object, delaySeconds);
}

void World::ProcessRemovals() {
  // Callbacks may request further removals, which later rounds handle in the same frame. After 64
  // rounds whatever remains waits for the next call.
  for (int guard = 0; guard < 64 && !removals_.empty(); ++guard) {
    std::vector<PendingRemoval> due;
    std::vector<PendingRemoval> later;
    for (auto& r : removals_) {
      if (!Resolve(r.slot, r.gen)) continue;  // gone already: removed with its parent, or twice
      (r.at <= clock_.time + kDueSlack ? due : later).push_back(r);
    }
    // Replaced before any callback runs, so requests made by callbacks append to the new list and
    // are not overwritten.
    removals_ = std::move(later);
    if (due.empty()) break;
    for (auto& r : due) {
      // Resolved again because an earlier removal in this batch may have taken this one along,
      // such as a child queued after its parent.
      Object* o = Resolve(r.slot, r.gen);
      if (!o) continue;
      if (auto* go = dynamic_cast<GameObject*>(o))
        RemoveNow(*go);
      else if (auto* c = dynamic_cast<Component*>(o))
        RemoveComponentNow(*c);
    }
  }
  Compact();
}

void World::CompactRoots() const {
  rootsDirty_ = false;
  std::erase_if(roots_, [](GameObject* g) { return g->removed_; });
}

void World::Compact() {
  if (!compactPending_) return;
  compactPending_ = false;
  if (rootsDirty_) CompactRoots();  // before the objects it reads are freed
  // The pointer lists read removed_ through the pointer, so they are filtered before objects_ and
  // removedComponents_ free the components behind them.
  std::erase_if(components_, [](Component* c) { return c->removed_; });
  std::erase_if(pendingStart_, [](Component* c) { return c && c->removed_; });  // null: taken by a Start pass
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& g) { return g->removed_; });
  removedComponents_.clear();
}

void World::RemoveNow(GameObject& root) {
  if (root.removed_ || root.dying_) return;
  CurrentScope scope(this);
  std::vector<GameObject*> all = Subtree(root);
  for (GameObject* go : all) {
    go->dying_ = true;
    go->destroyRequested_ = true;
  }
  for (GameObject* go : all) SyncObject(*go);  // OnDisable for those enabled, routines stopped
  for (GameObject* go : all)
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component* c = go->components_[i].get();
      if (c->awoken_ && !c->removed_) c->OnDestroy();
    }
  // Children added by the callbacks above go too.
  all = Subtree(root);
  if (Transform* p = root.transform_.parent_) {
    EraseFromBack(p->children_, &root.transform_);
    root.transform_.parent_ = nullptr;
    root.transform_.Touch();  // its world pose is its own now
  } else {
    rootsDirty_ = true;
  }
  for (GameObject* go : all) {
    go->removed_ = true;
    for (auto& c : go->components_) {
      if (c->routines_) StopRoutines(*c);
      UnlistPhases(*c);  // one enabled by the callbacks above
      c->removed_ = true;
      for (auto& s : systems_) s->OnComponentRemoved(*c);
      Release(*c);
    }
    Release(*go);
  }
  // Freed by Compact once the batch of removals is over, so the lists stay readable meanwhile.
  compactPending_ = true;
}

void World::RemoveComponentNow(Component& c) {
  if (c.removed_) return;
  CurrentScope scope(this);
  if (c.enabledState_) {
    c.enabledState_ = false;
    UnlistPhases(c);
    c.OnDisable();
  }
  if (c.routines_) StopRoutines(c);
  if (c.awoken_) c.OnDestroy();
  if (c.routines_) StopRoutines(c);
  c.removed_ = true;
  c.destroyRequested_ = true;
  for (auto& s : systems_) s->OnComponentRemoved(c);
  Release(c);
  auto& list = c.owner_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
  if (it != list.end()) {
    removedComponents_.push_back(std::move(*it));
    list.erase(it);
  }
  compactPending_ = true;
}

void World::DontDestroyOnLoad(GameObject& object) {
  // RemoveSceneObjects checks the flag on roots alone, so a child has to become a root for it to
  // count.
  if (object.transform().parent()) object.transform().SetParent(nullptr, true);
  object.dontDestroyOnLoad_ = true;
}

void World::RemoveSceneObjects() {
  // Objects made by the old scene's OnDisable/OnDestroy (debris, effects) belong to it too: go round
  // again until none is left. The guard stops a scene that keeps making objects as it goes.
  for (int guard = 0; guard < 16; ++guard) {
    std::vector<GameObject*> doomed;
    for (GameObject* r : roots())
      if (!r->dontDestroyOnLoad_ && !r->removed_ && !r->dying_) doomed.push_back(r);
    if (doomed.empty()) break;
    for (GameObject* r : doomed) RemoveNow(*r);
  }
  Compact();
}

void World::Clear() {
  // Unreleased builds go first and silently. The rounds after that also take roots marked to
  // survive scene loads.
  if (!heldRoots_.empty()) DiscardHeld(std::vector<GameObject*>(heldRoots_));
  for (int guard = 0; guard < 16 && !roots().empty(); ++guard) {
    std::vector<GameObject*> all = roots_;
    for (GameObject* r : all) RemoveNow(*r);
  }
  removals_.clear();
  Compact();
}

GameObject* World::FindPath(std::string_view path, bool activeOnly) const {
  // For "Canvas/Pause" the head is "Canvas" and the rest, "Pause", goes to that root's own path
  // search. Without a slash the head is the whole path and the root itself is the answer.
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  // Every root of that name is tried: several characters may share a name with only one of them on.
  for (GameObject* r : roots()) {
    if (r->name() != head || (activeOnly && !r->activeInHierarchy())) continue;
    if (slash == std::string_view::npos) return r;
    if (Transform* t = r->transform().FindPath(path.substr(slash + 1), activeOnly)) return &t->gameObject();
  }
  return nullptr;
}

GameObject* World::FindByPath(std::string_view path) const { return FindPath(path, false); }

GameObject* World::Find(std::string_view nameOrPath) const {
  // A slash ties the search to a root; a plain name is looked for at any depth, and the visitor
  // returns false to stop at the first match.
  if (nameOrPath.find('/') != std::string_view::npos) return FindPath(nameOrPath, true);
  for (GameObject* r : roots()) {
    GameObject* found = nullptr;
    r->VisitTree(false, [&](const GameObject& go) {
      if (go.name() == nameOrPath) found = const_cast<GameObject*>(&go);
      return found == nullptr;
    });
    if (found) return found;
  }
  return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (GameObject* r : roots()) {
    GameObject* found = nullptr;
    r->VisitTree(false, [&](const GameObject& go) {
      if (go.CompareTag(tag)) found = const_cast<GameObject*>(&go);
      return found == nullptr;
    });
    if (found) return found;
  }
  return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (GameObject* r : roots())
    r->VisitTree(false, [&](const GameObject& go) {
      if (go.CompareTag(tag)) out.push_back(const_cast<GameObject*>(&go));
      return true;
    });
  return out;
}

// ---------------------------------------------------------------- frame

void World::Post(std::function<void()> call) {
  std::lock_guard lock(postMutex_);
  posted_.push_back(std::move(call));
}

void World::DrainPosted() {
  std::vector<std::function<void()>> calls;
  {
    std::lock_guard lock(postMutex_);
    // Swapped out under the lock and run outside it, so a call may itself use Post without
    // deadlock. What it posts waits for the next drain.
    calls.swap(posted_);
  }
  for (auto& call : calls) call();
}

// Relaxed order is enough because only the id is compared; no other data is published through it.
bool World::OnMainThread() const { return std::this_thread::get_id() == mainThread_.load(std::memory_order_relaxed); }

void World::RunPendingStarts() {
  // Entries are nulled rather than erased, so indices stay valid while Start runs. Components
  // woken by a Start are appended and reached in this same pass, as the size is read anew.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    if (!c || c->removed_ || c->started_) {
      pendingStart_[i] = nullptr;
      continue;
    }
    if (!c->enabledState_) continue;  // waits until its object is active and it is enabled
    pendingStart_[i] = nullptr;
    c->started_ = true;
    c->startPending_ = false;
    c->Start();
  }
  std::erase(pendingStart_, nullptr);
}

void World::ListPhases(Component& c) {
  if (c.listed_ || c.removed_) return;
  c.listed_ = true;
  for (int p = 0; p < 3; ++p) {
    if (!c.inPhase_[p]) continue;
    std::vector<Component*>& list = phases_[p];
    // A level switched on enables its components in creation order: each goes last.
    auto at = list.empty() || list.back()->order_ < c.order_
                  ? list.end()
                  : std::lower_bound(list.begin(), list.end(), c.order_,
                                     [](const Component* a, uint64_t order) { return a->order_ < order; });
    list.insert(at, &c);
    // Behind the one being called (or it, enabled again from its own call): not called this time.
    if (phaseCursor_[p] >= 0 && c.order_ <= phaseCalling_[p]) ++phaseCursor_[p];
  }
}

void World::UnlistPhases(Component& c) {
  if (!c.listed_) return;
  for (int p = 0; p < 3; ++p)
    if (c.inPhase_[p]) UnlistPhase(c, p);
  c.listed_ = false;
}

void World::UnlistPhase(Component& c, int p) {
  std::vector<Component*>& list = phases_[p];
  auto at = std::lower_bound(list.begin(), list.end(), c.order_,
                             [](const Component* a, uint64_t order) { return a->order_ < order; });
  if (at == list.end() || *at != &c) return;
  const std::ptrdiff_t index = at - list.begin();
  list.erase(at);
  if (phaseCursor_[p] >= 0 && index <= phaseCursor_[p]) --phaseCursor_[p];
}

template <class F>
void World::RunPhase(int phase, F&& call) {
  // The cursor is a member so that components joining or leaving the list while it runs move it:
  // those joining behind it wait for the next frame, those ahead of it are called in their turn.
  const std::vector<Component*>& list = phases_[phase];
  std::ptrdiff_t& i = phaseCursor_[phase];
  for (i = 0; i < std::ptrdiff_t(list.size()); ++i) {
    Component* comp = list[size_t(i)];
    phaseCalling_[phase] = comp->order_;
    if (comp->started_) call(*comp);
  }
  i = -1;
}

void World::Step(double realDeltaSeconds) {
  SetCurrent(this);
  mainThread_.store(std::this_thread::get_id(), std::memory_order_relaxed);
  if (!std::isfinite(realDeltaSeconds) || realDeltaSeconds < 0) realDeltaSeconds = 0;
  DrainPosted();

  FrameClock& c = clock_;
  ++c.frameCount;
  c.unscaledDeltaTime = realDeltaSeconds;
  c.realtimeSinceStartup += realDeltaSeconds;
  c.deltaTime = std::min(realDeltaSeconds * c.timeScale, c.maximumDeltaTime);
  c.time += c.deltaTime;

  RunPendingStarts();
  accumulator_ += c.deltaTime;
  while (accumulator_ + kDueSlack >= c.fixedDeltaTime) {
    accumulator_ -= c.fixedDeltaTime;
    c.fixedTime += c.fixedDeltaTime;
    c.inFixedStep = true;
    RunPhase(Component::kFixedPhase, [](Component& comp) { comp.FixedUpdate(); });
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFixedStep(c.fixedDeltaTime);
    c.inFixedStep = false;
  }
  if (accumulator_ < 0) accumulator_ = 0;

  RunPendingStarts();
  RunPhase(Component::kUpdatePhase, [](Component& comp) { comp.Update(); });
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnAfterUpdate();
  RunRoutines();
  RunPhase(Component::kLatePhase, [](Component& comp) { comp.LateUpdate(); });
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFrameEnd();
  ProcessRemovals();
}

// ---------------------------------------------------------------- routines

size_t World::routineCount() const {
  // Ended tasks stay in tasks_ until the next sweep, so the vector's size would count too many.
  size_t n = 0;
  for (auto& t : tasks_)
    if (!t->dead()) ++n;
  return n;
}

namespace {
void Finish(RoutineTask& task) {
  // The frame chain is destroyed only when no step of it is on the stack.
  if (!task.running && task.dead()) task.DestroyFrames();
}
}  // namespace

RoutineHandle World::StartRoutine(Component& owner, std::coroutine_handle<> frame, RoutineTask*& frameTask) {
  if (!frame) return {};
  if (owner.removed_ || !owner.gameObject().activeInHierarchy()) {
    if (!owner.removed_) Log::Warningf("Routine not started: object '{}' is inactive", owner.gameObject().name());
    frame.destroy();
    return {};
  }
  CurrentScope scope(this);
  auto task = std::make_unique<RoutineTask>();
  RoutineTask& t = *task;
  t.id = nextTaskId_++;
  t.owner = &owner;
  t.world = this;
  t.root = frame;
  frameTask = &t;
  t.leaf = frame;
  tasks_.push_back(std::move(task));
  t.nextOfOwner = owner.routines_;
  if (owner.routines_) owner.routines_->prevOfOwner = &t;
  owner.routines_ = &t;
  Resume(t);
  return {t.id};
}

void World::Resume(RoutineTask& t) {
  t.running = true;
  t.leaf.resume();
  t.running = false;
  // A routine started in frame 10's Update is passed over by RunRoutines in frame 10 and is first
  // considered in frame 11.
  t.sinceFrame = clock_.frameCount;  // whatever it waits for now, it is not this frame's pass
  // A cancelled task was unlinked by CancelTask already. Its links are null by now, so ending it
  // again would overwrite the owner's list head with null.
  if (t.finished && !t.cancelled)
    TaskEnded(t);
  else
    Finish(t);  // still waiting, or stopped during the step and free to go now
}

void World::TaskEnded(RoutineTask& t) {
  if (t.prevOfOwner)
    t.prevOfOwner->nextOfOwner = t.nextOfOwner;
  else
    t.owner->routines_ = t.nextOfOwner;
  if (t.nextOfOwner) t.nextOfOwner->prevOfOwner = t.prevOfOwner;
  t.prevOfOwner = t.nextOfOwner = nullptr;
  // The task is left in tasks_, since RunRoutines may be walking that vector by index; the sweep
  // at its end erases it.
  sweepTasks_ = true;
  Finish(t);
}

void World::CancelTask(RoutineTask& task) {
  if (task.dead()) return;
  // A task may cancel itself in mid-step. Finish then leaves the coroutine frame alone, and the
  // code that set running calls Finish again once the step has returned.
  task.cancelled = true;
  TaskEnded(task);
}

void World::StopRoutine(Component& owner, RoutineHandle handle) {
  if (!handle) return;
  // Searches this owner's routines alone, so a handle of another component, or of a finished
  // routine, does nothing.
  for (RoutineTask* t = owner.routines_; t; t = t->nextOfOwner)
    if (t->id == handle.id) return CancelTask(*t);
}

// CancelTask unlinks the head, so the loop moves on without keeping a next pointer that a
// cancellation could clear.
void World::StopRoutines(Component& owner) {
  while (RoutineTask* t = owner.routines_) CancelTask(*t);
}

void World::RunRoutines() {
  const FrameClock& c = clock_;
  // Fixed up front: routines started during this pass have had their first step already and wait
  // for a later frame.
  size_t n = tasks_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineTask& t = *tasks_[i];
    if (t.dead() || c.frameCount <= t.sinceFrame) continue;
    bool ready = false;
    switch (t.wait) {
      case WaitKind::None:
      case WaitKind::Frame: ready = true; break;
      case WaitKind::GameTime: ready = c.time + kDueSlack >= t.until; break;
      case WaitKind::RealTime: ready = c.realtimeSinceStartup + kDueSlack >= t.until; break;
      case WaitKind::Until:
        // The predicate may stop its own routine; running keeps the coroutine frame alive until
        // the call returns, and the check below then releases it. An empty predicate counts as
        // fulfilled.
        t.running = true;
        ready = !t.predicate || t.predicate();
        t.running = false;
        if (t.dead()) {
          Finish(t);
          continue;
        }
        if (ready) t.predicate = nullptr;
        break;
    }
    if (!ready) continue;
    // Cleared before resuming, so a finished wait does not linger; a new wait set during the step
    // replaces it.
    t.wait = WaitKind::None;
    Resume(t);
  }
  if (sweepTasks_) {
    sweepTasks_ = false;
    // Tasks still on the stack are kept, because the call that resumed them will touch them again.
    std::erase_if(tasks_, [](const std::unique_ptr<RoutineTask>& t) { return t->dead() && !t->running; });
  }
}

}  // namespace engine
