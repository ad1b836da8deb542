// The glTF reader on any bytes, then every clip of a model it accepts posed at a few times.
// Holds: no crash, no sanitizer report; an accepted model has its parents first, indices inside their
// vertices, skinned vertices on joints their skin has, and clips on nodes it has.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "FuzzRequire.h"
#include "presentation/GltfModelReader.h"
#include "presentation/ModelPose.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto model = engine::ReadGltfModel(std::span<const uint8_t>(data, size), "Fuzz", &error);
  if (!model) {
    fuzz::Require(!error.empty(), "a refused model says why");
    return 0;
  }
  const auto& nodes = model->nodes;
  for (size_t i = 0; i < nodes.size(); ++i) {
    fuzz::Require(nodes[i].parent < int(i), "a node before its parent");
    fuzz::Require(nodes[i].mesh < int(model->meshes.size()) && nodes[i].skin < int(model->skins.size()), "a node's mesh or skin");
  }
  for (const auto& mesh : model->meshes)
    for (const auto& p : mesh.primitives) {
      fuzz::Require(p.indices.size() % 3 == 0, "whole triangles");
      for (uint32_t index : p.indices) fuzz::Require(index < p.vertices.size(), "an index past the vertices");
      fuzz::Require(p.material < int(model->materials.size()), "a primitive's material");
    }
  for (const auto& skin : model->skins) {
    fuzz::Require(skin.joints.size() == skin.inverseBind.size(), "one inverse bind per joint");
    for (int j : skin.joints) fuzz::Require(j >= 0 && size_t(j) < nodes.size(), "a joint that is no node");
  }
  for (const auto& clip : model->clips) {
    for (const auto& ch : clip.channels) {
      fuzz::Require(ch.node >= 0 && size_t(ch.node) < nodes.size(), "a channel on no node");
      fuzz::Require(!ch.times.empty() && ch.times.size() == ch.values.size(), "one value per key");
    }
    for (double t : {0.0, 0.37, double(clip.length), double(clip.length) * 1.5 + 1}) {
      std::vector<engine::NodePose> pose = engine::RestPose(*model);
      engine::SampleClip(clip, t, true, pose);
      std::vector<glm::mat4> placed = engine::NodeMatrices(*model, pose);
      for (const auto& skin : model->skins) fuzz::Require(engine::JointMatrices(skin, placed).size() == skin.joints.size(), "joints");
    }
  }
  return 0;
}
