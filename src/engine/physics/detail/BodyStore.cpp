#include "physics/detail/BodyStore.h"

#include "physics/detail/PhysicsObject.h"

namespace engine::detail {

BodyStore::BodyStore() = default;
BodyStore::~BodyStore() = default;

PhysicsObject& BodyStore::Create() {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = uint32_t(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[slot];
  s.object = std::make_unique<PhysicsObject>();
  PhysicsObject& o = *s.object;
  o.handle = {slot, s.gen};
  o.index = order_.size();
  order_.push_back(&o);
  return o;
}

void BodyStore::Release(PhysicsObject& o) {
  const size_t i = o.index;
  if (i + 1 != order_.size()) {
    order_[i] = order_.back();
    order_[i]->index = i;
  }
  order_.pop_back();
  const uint32_t slot = o.handle.slot;
  Slot& s = slots_[slot];
  // A new generation first: every handle to this record finds nothing from now on. 0 means no body.
  if (++s.gen == 0) s.gen = 1;
  s.object.reset();
  free_.push_back(slot);
}

}  // namespace engine::detail
