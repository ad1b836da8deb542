#pragma once
// A per-World service that takes part in the frame (physics, navigation, scene loading, ...).
namespace engine {

class World;
class GameObject;
class Component;

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  /// After every FixedUpdate of one fixed step; dt in game seconds.
  virtual void OnFixedStep(double /*dt*/) {}
  /// After all Update calls, before routines.
  virtual void OnAfterUpdate() {}
  /// After LateUpdate, before removals.
  virtual void OnFrameEnd() {}
  /// A component is about to be deleted (its callbacks are over).
  virtual void OnComponentRemoved(Component&) {}
};

}  // namespace engine
