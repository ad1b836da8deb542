/*
 * Counts up from 0; atomic, so concurrent first uses get distinct numbers.
 */
#include "core/TypeSlot.h"

#include <atomic>

namespace engine::detail {

size_t NextTypeSlot() {
  static std::atomic<size_t> next{0};
  return next++;
}

}  // namespace engine::detail
