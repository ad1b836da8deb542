#pragma once
// A small number for each type, handed out on first use, so per-World tables of types (statics,
// systems) are vectors indexed by it rather than hash maps that hash the type's name on every lookup.
#include <cstddef>

namespace engine {

namespace detail {
size_t NextTypeSlot();
}  // namespace detail

template <class T>
size_t TypeSlot() {
  static const size_t slot = detail::NextTypeSlot();
  return slot;
}

}  // namespace engine
