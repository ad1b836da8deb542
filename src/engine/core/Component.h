#pragma once
// A behaviour attached to a game object; the World calls its lifecycle methods.
#include <cstdint>

#include "core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class Routine;
struct RoutineTask;

/// Identifies one started routine, for StopCoroutine. Zero is no routine.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const { return *transform_; }

  /// Disabled components get no updates; Awake still runs when the object activates.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  /// Enabled, on an object active in the hierarchy, and its OnEnable has run.
  bool isActiveAndEnabled() const { return enabledState_; }

  template <class T>
  T* GetComponent() const;

  /// Starts a routine owned by this component; its first step runs before this returns.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // A component that keeps these no-op ones leaves that phase of the frame after its first call, so a
  // frame touches only the components with work in it.
  virtual void FixedUpdate() { LeavePhase(kFixedPhase); }
  virtual void Update() { LeavePhase(kUpdatePhase); }
  virtual void LateUpdate() { LeavePhase(kLatePhase); }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 public:
  // Physics callbacks, dispatched after each physics step.
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}

 private:
  friend class World;
  friend class GameObject;
  static constexpr int kFixedPhase = 0, kUpdatePhase = 1, kLatePhase = 2;
  void LeavePhase(int phase);
  bool inPhase_[3] = {true, true, true};  // false once the phase's no-op base has run
  bool listed_ = false;  // in the World's phase lists: enabled, not removed
  uint64_t order_ = 0;   // creation order, which the phase lists keep
  GameObject* owner_ = nullptr;
  Transform* transform_ = nullptr;  // the owner's, kept here so behaviours reach it in one step
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledState_ = false;
  bool startPending_ = false;
  bool started_ = false;
  RoutineTask* routines_ = nullptr;  // live routines owned, newest first: stopping them scans no others
};

}  // namespace engine
