/*
 * Keeps one OpenGL vertex buffer of instances, created on first use so that constructing the
 * object needs no context. Upload fills it; Point then ties attributes 3 to 11 of the bound vertex
 * array to it, so the right array must be bound first.
 */
#include "app/window/InstanceBuffer.h"

#include <epoxy/gl.h>

#include <cstdint>

namespace app {

InstanceBuffer::~InstanceBuffer() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
}

void InstanceBuffer::Upload(const std::vector<InstanceData>& instances) {
  if (!vbo_) glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances.size() * sizeof(InstanceData)), instances.data(), GL_STREAM_DRAW);
}

void InstanceBuffer::Point(size_t first) {
  if (!vbo_) glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = sizeof(InstanceData);
  // Shifting the pointers makes the draw's instance 0 read element first of the buffer.
  const uintptr_t base = first * sizeof(InstanceData);
  auto at = [&](size_t offset) { return reinterpret_cast<const void*>(base + offset); };
  // A mat4 attribute takes four locations, one per column: 3 to 6.
  for (unsigned column = 0; column < 4; ++column) {
    glEnableVertexAttribArray(3 + column);
    glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, model) + column * sizeof(glm::vec4)));
    // Divisor 1 advances the attribute once per instance instead of per vertex.
    glVertexAttribDivisor(3 + column, 1);
  }
  const size_t floats[] = {offsetof(InstanceData, color), offsetof(InstanceData, emission),
                           offsetof(InstanceData, texture), offsetof(InstanceData, material)};
  for (unsigned i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(7 + i);
    glVertexAttribPointer(7 + i, 4, GL_FLOAT, GL_FALSE, stride, at(floats[i]));
    glVertexAttribDivisor(7 + i, 1);
  }
  glEnableVertexAttribArray(11);
  // Normalised, so byte 255 reaches the shader as 1.0.
  glVertexAttribPointer(11, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(InstanceData, id)));
  glVertexAttribDivisor(11, 1);
}

}  // namespace app
