#pragma once
// The bodies of one PhysicsWorld. Records sit in slots reused through a free list, each reuse under a
// new generation, so a handle to a body that is gone finds nothing rather than the slot's next body.
// The live records are also kept in one dense list: every pass over the bodies follows it, and a
// release moves the last record into the freed place, so the order (and Bullet's, which follows the
// adds) is the same on every run.
#include <cstdint>
#include <memory>
#include <vector>

#include "physics/detail/BodyHandle.h"

namespace engine::detail {

struct PhysicsObject;

class BodyStore {
 public:
  BodyStore();
  ~BodyStore();
  BodyStore(const BodyStore&) = delete;
  BodyStore& operator=(const BodyStore&) = delete;

  /// A new, empty record at the end of the order; its handle is set.
  PhysicsObject& Create();
  /// The record a handle names; null once that record was released (or for an empty handle).
  PhysicsObject* Find(BodyHandle handle) const {
    if (handle.slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[handle.slot];
    return s.gen == handle.gen ? s.object.get() : nullptr;
  }
  /// Frees a record of this store; its handles find nothing from now on.
  void Release(PhysicsObject& object);

  /// Live records, in order.
  size_t size() const { return order_.size(); }
  bool empty() const { return order_.empty(); }
  PhysicsObject& operator[](size_t i) const { return *order_[i]; }
  auto begin() const { return order_.begin(); }
  auto end() const { return order_.end(); }

 private:
  struct Slot {
    std::unique_ptr<PhysicsObject> object;
    uint32_t gen = 1;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  std::vector<PhysicsObject*> order_;
};

}  // namespace engine::detail
