#pragma once
// A 3D model read from a glTF 2.0 binary file (assets/models/NAME.glb): its node tree, its meshes
// with their materials, at most one skeleton per skinned node, and its clips. Read once per process
// and shared read-only by every World (ModelCache). The engine is left-handed and glTF is not: the
// reader mirrors x, so a model authored facing glTF's +Z faces +Z here too, its right hand on +x.
// Only the window samples clips and skins; game logic reads the model's names at most.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Math.h"

namespace engine {

struct ModelVertex {
  Vector3 position{0};
  Vector3 normal{0, 1, 0};
  Vector2 uv{0};
  uint16_t joints[4] = {0, 0, 0, 0};  // indices into the node's skin joints
  float weights[4] = {1, 0, 0, 0};    // summing to 1; unskinned vertices follow their node
};

struct ModelMaterial {
  std::string name;
  Color baseColor = Color::White();
  float metallic = 0;   // 0 to 1
  float roughness = 1;  // 0 to 1
  Color emission = Color::Clear();
  bool blend = false;  // drawn see-through by its base colour's alpha
};

struct ModelPrimitive {
  std::vector<ModelVertex> vertices;
  std::vector<uint32_t> indices;  // triangles, every index below vertices.size()
  int material = -1;              // index into Model::materials; -1 for a plain white one
};

struct ModelMesh {
  std::string name;
  std::vector<ModelPrimitive> primitives;
};

struct ModelNode {
  std::string name;
  int parent = -1;  // node index; parents come before their children
  Vector3 translation{0};
  Quaternion rotation{1, 0, 0, 0};
  Vector3 scale{1};
  int mesh = -1;  // index into Model::meshes
  int skin = -1;  // index into Model::skins
};

struct ModelSkin {
  std::vector<int> joints;             // node indices
  std::vector<glm::mat4> inverseBind;  // one per joint
};

enum class ModelChannelPath { Translation, Rotation, Scale };

struct ModelChannel {
  int node = 0;
  ModelChannelPath path = ModelChannelPath::Rotation;
  bool step = false;         // held until the next key rather than interpolated
  std::vector<float> times;  // seconds, increasing
  std::vector<glm::vec4> values;  // xyz for translation and scale, a quaternion (x, y, z, w) for rotation
};

struct ModelClip {
  std::string name;
  float length = 0;  // seconds: the last key's time
  std::vector<ModelChannel> channels;
};

class Model {
 public:
  std::string name;
  std::vector<ModelNode> nodes;  // parents first
  std::vector<ModelMesh> meshes;
  std::vector<ModelMaterial> materials;
  std::vector<ModelSkin> skins;
  std::vector<ModelClip> clips;

  /// A clip by name; null when none.
  const ModelClip* FindClip(std::string_view clipName) const;
  /// A node (a bone or any other) by name; -1 when none.
  int FindNode(std::string_view nodeName) const;
  /// Triangles over every mesh.
  int triangleCount() const;
};

}  // namespace engine
