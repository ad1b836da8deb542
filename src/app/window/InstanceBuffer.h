#pragma once
// The frame's instances (FramePlan::instances) in one vertex buffer, pointed at by whichever shape's
// vertex array draws them. Needs a current context for its whole life.
#include <cstddef>
#include <vector>

#include "app/window/InstanceData.h"

namespace app {

class InstanceBuffer {
 public:
  InstanceBuffer() = default;
  ~InstanceBuffer();
  InstanceBuffer(const InstanceBuffer&) = delete;
  InstanceBuffer& operator=(const InstanceBuffer&) = delete;

  /// Replaces the buffer's contents.
  void Upload(const std::vector<InstanceData>& instances);
  /// Points the bound vertex array's per-instance attributes at the instances from first on.
  void Point(size_t first);

 private:
  unsigned vbo_ = 0;
};

}  // namespace app
