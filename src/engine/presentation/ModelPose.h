#pragma once
// Poses a model: its nodes' local placements from the rest pose, clips sampled over them and blended,
// and from them every node's placement in the model's space and the matrices its skins move vertices
// by. Pure functions of the model and the times, so the window calls them and tests check them.
#include <vector>

#include "core/Math.h"
#include "presentation/Model.h"

namespace engine {

struct ModelPose;

struct NodePose {
  Vector3 translation{0};
  Quaternion rotation{1, 0, 0, 0};
  Vector3 scale{1};
};

/// Every node's local placement as the file has it.
std::vector<NodePose> RestPose(const Model& model);
/// Writes a clip at a time in seconds (wrapped when it loops, held at its ends when not) over a pose.
void SampleClip(const ModelClip& clip, double time, bool loop, std::vector<NodePose>& pose);
/// Moves pose a towards b by weight (0 keeps a, 1 gives b); both of the same model.
void BlendPoses(std::vector<NodePose>& a, const std::vector<NodePose>& b, float weight);
/// The local poses an animator's clips give (the rest pose for clips the model lacks).
std::vector<NodePose> PoseOf(const Model& model, const ModelPose& playing);
/// Each node's placement in the model's space, its parents' included.
std::vector<glm::mat4> NodeMatrices(const Model& model, const std::vector<NodePose>& pose);
/// A skin's joint matrices in the model's space (joint placement times its inverse bind matrix).
std::vector<glm::mat4> JointMatrices(const ModelSkin& skin, const std::vector<glm::mat4>& nodes);

}  // namespace engine
