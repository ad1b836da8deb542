#pragma once
// Vertex arrays of the built-in shapes, uploaded the first time each is drawn, and of the frame's
// inline meshes, all uploaded together once a frame. Needs a current context for its whole life.
#include <cstddef>
#include <map>
#include <vector>

#include "app/window/DrawList.h"

namespace app {

class ShapeBuffers {
 public:
  /// A run of triangles' vertices in a vertex array.
  struct Range {
    unsigned vao = 0;
    int first = 0, count = 0;
  };

  ShapeBuffers() = default;
  ~ShapeBuffers();
  ShapeBuffers(const ShapeBuffers&) = delete;
  ShapeBuffers& operator=(const ShapeBuffers&) = delete;

  /// The triangles of a built-in shape.
  Range Primitive(engine::PrimitiveType type);
  /// Uploads the inline meshes of every Custom item of the list, replacing the last frame's.
  void UploadInline(const DrawList& list);
  /// The triangles of an inline mesh item uploaded last; empty when it had none.
  Range Inline(size_t meshItem) const;

 private:
  std::map<int, Range> primitives_;  // by PrimitiveType
  std::vector<unsigned> buffers_;
  unsigned inlineVao_ = 0, inlineVbo_ = 0;
  std::map<size_t, Range> inline_;
};

}  // namespace app
