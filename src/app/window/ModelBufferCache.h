#pragma once
// Vertex and index buffers of every model drawn, uploaded the first time it is drawn and kept for the
// renderer's life (models stay for the process). Keyed by the model's address, checked against its
// parts' sizes so a model read again at a freed address is uploaded again. Needs a current context for
// its whole life.
#include <map>
#include <vector>

#include "presentation/Model.h"

namespace app {

class ModelBufferCache {
 public:
  /// One primitive's vertex array (position, normal, uv, joints, weights) and its index count.
  struct Part {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indices = 0;
    size_t vertices = 0;
  };

  ModelBufferCache() = default;
  ~ModelBufferCache();
  ModelBufferCache(const ModelBufferCache&) = delete;
  ModelBufferCache& operator=(const ModelBufferCache&) = delete;

  /// The buffers of Model::meshes[mesh].primitives[part]; null when there is no such part or it is empty.
  const Part* Get(const engine::Model& model, int mesh, int part);
  /// Models uploaded.
  size_t size() const { return models_.size(); }

 private:
  using Parts = std::vector<std::vector<Part>>;
  static Parts Upload(const engine::Model& model);
  static void Release(Parts& parts);
  std::map<const engine::Model*, Parts> models_;
};

}  // namespace app
