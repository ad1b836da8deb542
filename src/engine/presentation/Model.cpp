/*
 * Answers lookups by linear scan, so the first of several equal names wins, and counts triangles
 * from index counts: 36 indices add 12.
 */
#include "presentation/Model.h"

namespace engine {

const ModelClip* Model::FindClip(std::string_view clipName) const {
  for (const ModelClip& c : clips)
    if (c.name == clipName) return &c;
  return nullptr;
}

int Model::FindNode(std::string_view nodeName) const {
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].name == nodeName) return int(i);
  return -1;
}

int Model::triangleCount() const {
  size_t n = 0;
  for (const ModelMesh& m : meshes)
    for (const ModelPrimitive& p : m.primitives) n += p.indices.size() / 3;
  return int(n);
}

}  // namespace engine
