/*
 * Stores a world, slot and generation rather than a pointer, and looks them up again on each
 * access. Comparisons use the same lookup, so two references whose targets are both gone compare
 * equal, and equal to null.
 */
#pragma once
// Generation-checked handle to an object or component: reads as null after removal, never dangles.
#include <cstddef>
#include <type_traits>

#include "core/Object.h"

namespace engine {

template <class T>
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(std::nullptr_t) {}
  ObjectRef(T* p) { Reset(p); }
  ObjectRef& operator=(T* p) {
    Reset(p);
    return *this;
  }
  ObjectRef& operator=(std::nullptr_t) {
    world_ = nullptr;
    return *this;
  }

  T* get() const {
    if (!world_) return nullptr;
    Object* o = ResolveObject(world_, slot_, gen_);
    return o ? static_cast<T*>(o) : nullptr;
  }
  T* operator->() const { return get(); }
  // Needs a live target, so test the reference first; the same goes for the arrow operator.
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const ObjectRef& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

 private:
  void Reset(T* p) {
    static_assert(std::is_base_of_v<Object, T>, "ObjectRef needs an engine object type");
    if (!p) {
      // A null world alone marks an empty reference; the old slot and generation may stay, as
      // get() stops before reading them.
      world_ = nullptr;
      return;
    }
    const Object* o = p;
    world_ = o->world_;
    slot_ = o->slot_;
    gen_ = o->gen_;
  }
  const World* world_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t gen_ = 0;
};

}  // namespace engine
