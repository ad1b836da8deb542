#pragma once
// Base of everything a World owns and hands out references to: game objects and components.
#include <cstdint>
#include <string>

namespace engine {

class World;

class Object {
 public:
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  World& world() const { return *world_; }
  /// True once removal was asked for; the object goes at the end of the frame (or after its delay).
  bool destroyRequested() const { return destroyRequested_; }
  /// True once the object has been taken apart (its callbacks are over).
  bool removed() const { return removed_; }

 protected:
  Object() = default;

 private:
  friend class World;
  template <class T>
  friend class ObjectRef;
  World* world_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t gen_ = 0;
  bool destroyRequested_ = false;
  bool removed_ = false;
};

/// Looks a handle up; null when the object was removed or the slot reused.
Object* ResolveObject(const World* world, uint32_t slot, uint32_t gen);

}  // namespace engine
