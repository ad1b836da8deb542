/*
 * Supplies vertex ranges for drawing shapes. Built-in shapes are uploaded once, on first request,
 * and kept; a draw list's custom meshes are packed into one shared buffer that each UploadInline
 * refills. UploadInline must therefore run on a list before Inline is asked about that list's
 * items.
 */
#include "app/window/ShapeBuffers.h"

#include <epoxy/gl.h>

#include "app/window/PrimitiveMeshes.h"

namespace app {

namespace {

// Leaves the vertex array bound. The attribute locations 0 to 2 match the scene shader's position,
// normal and uv.
void Upload(unsigned vao, unsigned vbo, const std::vector<MeshVertex>& v, GLenum usage) {
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(MeshVertex)), v.data(), usage);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), (void*)offsetof(MeshVertex, position));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), (void*)offsetof(MeshVertex, normal));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), (void*)offsetof(MeshVertex, uv));
}

}  // namespace

ShapeBuffers::~ShapeBuffers() {
  for (auto& [type, r] : primitives_) glDeleteVertexArrays(1, &r.vao);
  if (!buffers_.empty()) glDeleteBuffers(GLsizei(buffers_.size()), buffers_.data());
  if (inlineVao_) glDeleteVertexArrays(1, &inlineVao_);
  if (inlineVbo_) glDeleteBuffers(1, &inlineVbo_);
}

ShapeBuffers::Range ShapeBuffers::Primitive(engine::PrimitiveType type) {
  auto it = primitives_.find(int(type));
  if (it != primitives_.end()) return it->second;
  Range r;
  unsigned vbo = 0;
  glGenVertexArrays(1, &r.vao);
  glGenBuffers(1, &vbo);
  // Range carries no buffer name, so it is kept here for the destructor to delete.
  buffers_.push_back(vbo);
  std::vector<MeshVertex> v = MeshTriangles(engine::Mesh::Primitive(type));
  Upload(r.vao, vbo, v, GL_STATIC_DRAW);
  r.count = int(v.size());
  return primitives_.emplace(int(type), r).first->second;
}

void ShapeBuffers::UploadInline(const DrawList& list) {
  inline_.clear();
  std::vector<MeshVertex> all;
  for (size_t i = 0; i < list.meshes.size(); ++i) {
    const MeshItem& m = list.meshes[i];
    if (m.primitive != engine::PrimitiveType::Custom || !m.mesh) continue;
    std::vector<MeshVertex> v = MeshTriangles(*m.mesh);
    // Ranges follow one another in the shared buffer: meshes of 36 and 6 vertices get starts 0 and
    // 36. The vertex array is filled in below, as it may not exist yet.
    inline_[i] = {0, int(all.size()), int(v.size())};
    all.insert(all.end(), v.begin(), v.end());
  }
  if (all.empty()) return;
  if (!inlineVao_) {
    glGenVertexArrays(1, &inlineVao_);
    glGenBuffers(1, &inlineVbo_);
  }
  Upload(inlineVao_, inlineVbo_, all, GL_STREAM_DRAW);
  for (auto& [i, r] : inline_) r.vao = inlineVao_;
}

// Items that are not custom meshes, or have no mesh, get a default Range.
ShapeBuffers::Range ShapeBuffers::Inline(size_t meshItem) const {
  auto it = inline_.find(meshItem);
  return it == inline_.end() ? Range{} : it->second;
}

}  // namespace app
