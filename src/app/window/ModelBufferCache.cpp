/*
 * Keeps one set of OpenGL buffers per model and hands out the part a draw needs. Get checks the
 * indices, looks the model up by address, compares the stored sizes with the model's present ones,
 * and uploads the whole model when it is new or no longer matches. Upload mirrors the model's mesh
 * and primitive layout, so the same two indices work on both; Release frees whatever Upload made.
 */
#include "app/window/ModelBufferCache.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace app {

ModelBufferCache::~ModelBufferCache() {
  for (auto& [model, parts] : models_) Release(parts);
}

void ModelBufferCache::Release(Parts& parts) {
  for (auto& mesh : parts)
    for (Part& p : mesh) {
      // Parts of empty primitives never got any names, so theirs are still 0 and are skipped.
      if (p.vao) glDeleteVertexArrays(1, &p.vao);
      if (p.vbo) glDeleteBuffers(1, &p.vbo);
      if (p.ibo) glDeleteBuffers(1, &p.ibo);
    }
  parts.clear();
}

ModelBufferCache::Parts ModelBufferCache::Upload(const engine::Model& model) {
  using engine::ModelVertex;
  Parts parts(model.meshes.size());
  for (size_t m = 0; m < model.meshes.size(); ++m) {
    for (const engine::ModelPrimitive& prim : model.meshes[m].primitives) {
      Part p;
      p.vertices = prim.vertices.size();
      p.indices = int(prim.indices.size());
      // An empty primitive still gets its Part, with vao 0: later parts keep their index, and Get
      // can compare its recorded sizes.
      if (!prim.vertices.empty() && !prim.indices.empty()) {
        glGenVertexArrays(1, &p.vao);
        glGenBuffers(1, &p.vbo);
        glGenBuffers(1, &p.ibo);
        glBindVertexArray(p.vao);
        glBindBuffer(GL_ARRAY_BUFFER, p.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(prim.vertices.size() * sizeof(ModelVertex)), prim.vertices.data(),
                     GL_STATIC_DRAW);
        const GLsizei stride = sizeof(ModelVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(ModelVertex, position));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(ModelVertex, normal));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(ModelVertex, uv));
        glEnableVertexAttribArray(12);
        glVertexAttribIPointer(12, 4, GL_UNSIGNED_SHORT, stride, (void*)offsetof(ModelVertex, joints));
        glEnableVertexAttribArray(13);
        glVertexAttribPointer(13, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(ModelVertex, weights));
        // The element buffer belongs to the vertex array, so it stays bound with it.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, p.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(prim.indices.size() * sizeof(uint32_t)), prim.indices.data(),
                     GL_STATIC_DRAW);
        // Unbound so that a later element buffer binding elsewhere cannot replace the one this
        // vertex array remembers.
        glBindVertexArray(0);
      }
      parts[m].push_back(p);
    }
  }
  return parts;
}

const ModelBufferCache::Part* ModelBufferCache::Get(const engine::Model& model, int mesh, int part) {
  if (mesh < 0 || part < 0 || size_t(mesh) >= model.meshes.size() ||
      size_t(part) >= model.meshes[size_t(mesh)].primitives.size())
    return nullptr;
  const engine::ModelPrimitive& prim = model.meshes[size_t(mesh)].primitives[size_t(part)];
  auto it = models_.find(&model);
  if (it != models_.end()) {
    const Parts& parts = it->second;
    // The counts come first because the next step indexes parts with mesh and part, which were
    // only checked against the model. Only the requested mesh and part are compared, not the rest
    // of the model.
    bool same = parts.size() == model.meshes.size() && parts[size_t(mesh)].size() == model.meshes[size_t(mesh)].primitives.size();
    if (same) {
      const Part& p = parts[size_t(mesh)][size_t(part)];
      same = p.vertices == prim.vertices.size() && size_t(p.indices) == prim.indices.size();
    }
    if (!same) {
      Release(it->second);
      models_.erase(it);
      it = models_.end();
    }
  }
  if (it == models_.end()) it = models_.emplace(&model, Upload(model)).first;
  // Map entries do not move when others are added, so the pointer holds until this model is
  // uploaded again or the cache is destroyed.
  const Part& p = it->second[size_t(mesh)][size_t(part)];
  return p.vao ? &p : nullptr;
}

}  // namespace app
