#pragma once
// A generation-checked reference to one of a PhysicsWorld's bodies (detail::BodyStore): once that
// body is gone it finds nothing, also when its slot holds another body by then.
#include <cstdint>

namespace engine::detail {

struct BodyHandle {
  uint32_t slot = 0;
  uint32_t gen = 0;  // 0: no body

  explicit operator bool() const { return gen != 0; }
  bool operator==(const BodyHandle&) const = default;
};

}  // namespace engine::detail
