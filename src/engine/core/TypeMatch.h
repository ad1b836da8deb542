#pragma once
// Whether an object is of a type, without a dynamic_cast on every ask: the answer for each pair of
// (concrete type, asked type) is worked out once per thread and kept in a small table, found again by
// comparing the two types' type_info addresses. A dynamic_cast that fails walks the whole class
// hierarchy comparing type names, and lookups by type run in every frame.
#include <array>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {

namespace detail {

struct TypeMatchEntry {
  const std::type_info* concrete = nullptr;
  const std::type_info* asked = nullptr;
  bool is = false;
};

inline TypeMatchEntry& TypeMatchSlot(const std::type_info* concrete, const std::type_info* asked) {
  thread_local std::array<TypeMatchEntry, 1024> table{};
  const auto a = reinterpret_cast<std::uintptr_t>(concrete), b = reinterpret_cast<std::uintptr_t>(asked);
  return table[((a >> 4) * 31 + (b >> 4)) & 1023];
}

}  // namespace detail

/// `object` as a T, or null when it is not one. Base must be a polymorphic, non-virtual base of T
/// (a downcast); for other casts use dynamic_cast.
template <class T, class Base>
T* TypeMatch(Base* object) {
  static_assert(std::is_base_of_v<Base, T> && std::is_polymorphic_v<Base>);
  if (!object) return nullptr;
  const std::type_info* concrete = &typeid(*object);
  if (concrete == &typeid(T)) return static_cast<T*>(object);
  detail::TypeMatchEntry& slot = detail::TypeMatchSlot(concrete, &typeid(T));
  if (slot.concrete != concrete || slot.asked != &typeid(T)) {
    slot = {concrete, &typeid(T), dynamic_cast<T*>(object) != nullptr};
  }
  return slot.is ? static_cast<T*>(object) : nullptr;
}

}  // namespace engine
