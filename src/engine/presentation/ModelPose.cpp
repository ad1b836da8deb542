/*
 * Computes the matrices a model is drawn with, in stages. PoseOf starts from the rest pose, lets
 * SampleClip overwrite what the playing clip animates, and during a crossfade mixes two such poses
 * with BlendPoses. NodeMatrices then chains the local poses down the node tree, and JointMatrices
 * turns the result into skinning matrices. A pose is a vector indexed like model.nodes, and
 * nothing is kept between calls.
 */
#include "presentation/ModelPose.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "presentation/Animator.h"

namespace engine {

std::vector<NodePose> RestPose(const Model& model) {
  std::vector<NodePose> pose(model.nodes.size());
  for (size_t i = 0; i < model.nodes.size(); ++i)
    pose[i] = {model.nodes[i].translation, model.nodes[i].rotation, model.nodes[i].scale};
  return pose;
}

namespace {

Quaternion ToQuat(glm::vec4 v) { return Quaternion(v.w, v.x, v.y, v.z); }

}  // namespace

// Only the parts that a channel names are written, so everything else keeps what the pose held
// before the call.
void SampleClip(const ModelClip& clip, double time, bool loop, std::vector<NodePose>& pose) {
  double t = time;
  // With a length of 2, time 5 becomes 1 when looping and 2 when not; negative times count as 0. A
  // clip without length is sampled at 0, which also keeps fmod from dividing by zero.
  if (clip.length > 0) t = loop ? std::fmod(std::max(0.0, time), double(clip.length)) : std::clamp(time, 0.0, double(clip.length));
  else t = 0;
  const float ft = float(t);
  for (const ModelChannel& ch : clip.channels) {
    // A negative node turns into a huge size_t, so this one test skips it too.
    if (size_t(ch.node) >= pose.size()) continue;
    // The key at or before t; before the first key or after the last, that key holds.
    auto next = std::upper_bound(ch.times.begin(), ch.times.end(), ft);
    // Keys at 0, 1 and 2 with ft 1.25 give b 2, a 1 and f 0.25. Outside the keys a and b meet on
    // the same key, so span is 0 and f stays 0 without a division.
    size_t b = size_t(next - ch.times.begin());
    size_t a = b == 0 ? 0 : b - 1;
    if (b >= ch.times.size()) b = ch.times.size() - 1;
    float span = ch.times[b] - ch.times[a];
    float f = ch.step || span <= 0 ? 0.0f : std::clamp((ft - ch.times[a]) / span, 0.0f, 1.0f);
    NodePose& p = pose[size_t(ch.node)];
    switch (ch.path) {
      case ModelChannelPath::Translation:
        p.translation = glm::mix(Vector3(ch.values[a]), Vector3(ch.values[b]), f);
        break;
      case ModelChannelPath::Scale:
        p.scale = glm::mix(Vector3(ch.values[a]), Vector3(ch.values[b]), f);
        break;
      case ModelChannelPath::Rotation:
        p.rotation = glm::normalize(glm::slerp(ToQuat(ch.values[a]), ToQuat(ch.values[b]), f));
        break;
    }
  }
}

void BlendPoses(std::vector<NodePose>& a, const std::vector<NodePose>& b, float weight) {
  float w = std::clamp(weight, 0.0f, 1.0f);
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    a[i].translation = glm::mix(a[i].translation, b[i].translation, w);
    a[i].scale = glm::mix(a[i].scale, b[i].scale, w);
    a[i].rotation = glm::normalize(glm::slerp(a[i].rotation, b[i].rotation, w));
  }
}

std::vector<NodePose> PoseOf(const Model& model, const ModelPose& playing) {
  std::vector<NodePose> pose = RestPose(model);
  const ModelClip* current = playing.current.clip ? model.FindClip(*playing.current.clip) : nullptr;
  if (current) SampleClip(*current, playing.current.time, playing.current.loop, pose);
  const ModelClip* previous = playing.previous.clip ? model.FindClip(*playing.previous.clip) : nullptr;
  if (previous && playing.weight < 1) {
    std::vector<NodePose> before = RestPose(model);
    SampleClip(*previous, playing.previous.time, playing.previous.loop, before);
    // The result lands in before, so the fade starts at the previous clip and moves to the current
    // one as weight grows.
    BlendPoses(before, pose, playing.weight);
    return before;
  }
  return pose;
}

std::vector<glm::mat4> NodeMatrices(const Model& model, const std::vector<NodePose>& pose) {
  std::vector<glm::mat4> out(model.nodes.size(), glm::mat4(1));
  for (size_t i = 0; i < model.nodes.size() && i < pose.size(); ++i) {
    const NodePose& p = pose[i];
    // Applied right to left: scale, then rotation, then translation, so the scale does not stretch
    // the offset from the parent.
    glm::mat4 local = glm::translate(glm::mat4(1), p.translation) * glm::mat4_cast(p.rotation) * glm::scale(glm::mat4(1), p.scale);
    int parent = model.nodes[i].parent;
    // Parents come first, so theirs is already done.
    out[i] = parent >= 0 ? out[size_t(parent)] * local : local;
  }
  return out;
}

std::vector<glm::mat4> JointMatrices(const ModelSkin& skin, const std::vector<glm::mat4>& nodes) {
  std::vector<glm::mat4> out(skin.joints.size(), glm::mat4(1));
  // A joint outside nodes keeps the identity matrix; inverseBind must have an entry for each other
  // joint.
  for (size_t j = 0; j < skin.joints.size(); ++j)
    if (size_t(skin.joints[j]) < nodes.size()) out[j] = nodes[size_t(skin.joints[j])] * skin.inverseBind[j];
  return out;
}

}  // namespace engine
