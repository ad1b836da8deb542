/*
 * Converts the bytes of a binary glTF file into a Model with its nodes, meshes, material factors,
 * skins and animation clips. TinyGLTF parses the file, then a Reader checks the indices and buffer
 * ranges it uses and converts the data. The x axis is mirrored in positions, normals, rotations,
 * bind matrices and keys, and triangle corners are swapped to match, so these conversions must
 * change together. OrderNodes has to run before nodes, skins and clips are read, because it builds
 * the renumbering they use. The first problem ends the load with a null result and a message.
 */
#include "presentation/GltfModelReader.h"

#include <tiny_gltf.h>

#include <cmath>
#include <cstring>
#include <functional>

#include <fmt/format.h>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/matrix_decompose.hpp>

namespace engine {

namespace {

// More joints than the window's skinning shader holds cannot be drawn.
constexpr size_t kMaxJoints = 64;
// A model this game ships is a few thousand vertices; far more is a damaged count.
constexpr uint64_t kMaxElements = uint64_t(1) << 24;

// Refers to the parsed file without owning it, so the tinygltf::Model must outlive it. A method
// that returns false may leave its output half filled; ReadGltfModel then drops the whole model.
struct Reader {
  const tinygltf::Model& g;
  std::string error;
  std::vector<int> order;   // new index -> glTF node index
  std::vector<int> remap;   // glTF node index -> new index
  std::vector<int> parentOf;  // glTF node index -> glTF parent index, -1 for a root

  // Keeps the first message, which is the closest to the cause, and returns false so that a check
  // can fail and leave in one statement.
  bool Fail(std::string message) {
    if (error.empty()) error = std::move(message);
    return false;
  }

  // Reads every element of an accessor as floats (normalized integers scaled to 0..1), checking that the
  // accessor's type matches and that every byte it reads lies in its buffer.
  bool Floats(int index, int components, std::vector<float>& out, const std::string& what) {
    if (index < 0 || size_t(index) >= g.accessors.size()) return Fail(what + ": no accessor " + std::to_string(index));
    const tinygltf::Accessor& a = g.accessors[size_t(index)];
    int n = tinygltf::GetNumComponentsInType(uint32_t(a.type));
    if (n != components) return Fail(fmt::format("{}: accessor {} has {} components, wants {}", what, index, n, components));
    if (a.sparse.isSparse) return Fail(fmt::format("{}: accessor {} is sparse, which models here do not use", what, index));
    // Tested before out is sized, so a damaged count cannot ask for a huge allocation.
    if (a.count > kMaxElements) return Fail(fmt::format("{}: accessor {} counts {} elements", what, index, a.count));
    int size = tinygltf::GetComponentSizeInBytes(uint32_t(a.componentType));
    if (size <= 0) return Fail(fmt::format("{}: accessor {} has an unknown component type", what, index));
    out.assign(a.count * size_t(n), 0.0f);
    if (a.count == 0 || a.bufferView < 0) return true;  // no view: zeros, as glTF says
    if (size_t(a.bufferView) >= g.bufferViews.size()) return Fail(fmt::format("{}: no buffer view {}", what, a.bufferView));
    const tinygltf::BufferView& v = g.bufferViews[size_t(a.bufferView)];
    if (v.buffer < 0 || size_t(v.buffer) >= g.buffers.size()) return Fail(fmt::format("{}: no buffer {}", what, v.buffer));
    const std::vector<unsigned char>& data = g.buffers[size_t(v.buffer)].data;
    uint64_t element = uint64_t(size) * uint64_t(n);
    // A zero stride means tightly packed elements: three floats take 12 bytes. An interleaved view
    // gives its own, such as 32 for position, normal and uv together.
    uint64_t stride = v.byteStride ? uint64_t(v.byteStride) : element;
    if (uint64_t(v.byteOffset) + uint64_t(v.byteLength) > data.size())
      return Fail(fmt::format("{}: buffer view {} runs past its buffer", what, a.bufferView));
    // The last element needs its own size but no full stride after it: 3 elements of 12 bytes at
    // stride 32 and offset 0 need 32 * 2 + 12 = 76 bytes. The count is at least 1 here, so count -
    // 1 does not wrap.
    if (uint64_t(a.byteOffset) + stride * (a.count - 1) + element > uint64_t(v.byteLength))
      return Fail(fmt::format("{}: accessor {} runs past its buffer view", what, index));
    const unsigned char* base = data.data() + v.byteOffset + a.byteOffset;
    for (size_t i = 0; i < a.count; ++i)
      for (int c = 0; c < n; ++c) {
        // Wider types are copied out with memcpy below, since p need not be aligned for them.
        const unsigned char* p = base + stride * i + uint64_t(size) * uint64_t(c);
        float value = 0;
        switch (a.componentType) {
          case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&value, p, 4); break;
          case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: value = float(*p) / (a.normalized ? 255.0f : 1.0f); break;
          case TINYGLTF_COMPONENT_TYPE_BYTE:
            value = float(int8_t(*p)) / (a.normalized ? 127.0f : 1.0f);
            break;
          case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            uint16_t s;
            std::memcpy(&s, p, 2);
            value = float(s) / (a.normalized ? 65535.0f : 1.0f);
            break;
          }
          case TINYGLTF_COMPONENT_TYPE_SHORT: {
            int16_t s;
            std::memcpy(&s, p, 2);
            value = float(s) / (a.normalized ? 32767.0f : 1.0f);
            break;
          }
          case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
            uint32_t s;
            std::memcpy(&s, p, 4);
            value = float(s);
            break;
          }
          default: return Fail(fmt::format("{}: accessor {} has an unknown component type", what, index));
        }
        if (!std::isfinite(value)) return Fail(fmt::format("{}: accessor {} holds a value that is not a number", what, index));
        out[i * size_t(n) + size_t(c)] = value;
      }
    return true;
  }

  // Whole numbers (indices, joints) of a scalar or vector accessor; unsigned integer types only.
  bool Integers(int index, int components, std::vector<uint32_t>& out, const std::string& what) {
    // The type is checked before Floats, which would also accept signed, float and normalized
    // data. An accessor index out of range falls through to Floats, which reports it.
    if (index >= 0 && size_t(index) < g.accessors.size()) {
      int type = g.accessors[size_t(index)].componentType;
      if (type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE && type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
          type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
        return Fail(fmt::format("{}: accessor {} is not of unsigned integers", what, index));
      if (g.accessors[size_t(index)].normalized) return Fail(fmt::format("{}: accessor {} is normalized", what, index));
    }
    std::vector<float> f;
    if (!Floats(index, components, f, what)) return false;
    out.resize(f.size());
    // Integers above 2^24 would lose digits as floats; no count here comes near that.
    for (size_t i = 0; i < f.size(); ++i) out[i] = uint32_t(f[i]);
    return true;
  }

  // Orders the nodes parents first, refusing a node with two parents or a cycle.
  bool OrderNodes() {
    std::vector<int> parent(g.nodes.size(), -1);
    for (size_t i = 0; i < g.nodes.size(); ++i)
      for (int c : g.nodes[i].children) {
        if (c < 0 || size_t(c) >= g.nodes.size()) return Fail(fmt::format("node {}: no child node {}", i, c));
        if (parent[size_t(c)] >= 0 || size_t(c) == i) return Fail(fmt::format("node {} has more than one parent", c));
        parent[size_t(c)] = int(i);
      }
    parentOf = parent;
    remap.assign(g.nodes.size(), -1);
    // Depth first from each root, numbering a node before its children. If node 2 has child 0 and
    // node 0 has child 1, order is {2, 0, 1} and remap is {1, 2, 0}. The walk ends because each
    // node has at most one parent, so a cycle cannot be entered from a root.
    std::function<void(int)> visit = [&](int n) {
      remap[size_t(n)] = int(order.size());
      order.push_back(n);
      for (int c : g.nodes[size_t(n)].children) visit(c);
    };
    for (size_t i = 0; i < g.nodes.size(); ++i)
      if (parent[i] < 0) visit(int(i));
    // Each node of a cycle has a parent, so no root leads to it and it gets no number; the order
    // then comes out short.
    if (order.size() != g.nodes.size()) return Fail("the node tree has a cycle");
    return true;
  }

  // Here original is a glTF index, while parent is already a new one. A full matrix takes
  // precedence over separate translation, rotation and scale, and whichever of those is absent
  // keeps its identity value.
  bool Node(int original, ModelNode& out, int parent) {
    const tinygltf::Node& n = g.nodes[size_t(original)];
    out.name = n.name;
    out.parent = parent;
    Vector3 t{0}, s{1};
    Quaternion r{1, 0, 0, 0};
    if (n.matrix.size() == 16) {
      glm::mat4 m;
      // glTF stores matrices by column, as glm does: element 12 goes to m[3][0], the x of the
      // translation. The skew and perspective found below are dropped.
      for (int i = 0; i < 16; ++i) m[i / 4][i % 4] = float(n.matrix[size_t(i)]);
      glm::vec3 skew;
      glm::vec4 perspective;
      if (!glm::decompose(m, s, r, t, skew, perspective)) return Fail(fmt::format("node '{}': its matrix is not a placement", n.name));
    } else {
      if (n.translation.size() == 3) t = {float(n.translation[0]), float(n.translation[1]), float(n.translation[2])};
      if (n.scale.size() == 3) s = {float(n.scale[0]), float(n.scale[1]), float(n.scale[2])};
      if (n.rotation.size() == 4)
        r = glm::normalize(Quaternion(float(n.rotation[3]), float(n.rotation[0]), float(n.rotation[1]), float(n.rotation[2])));
    }
    // Mirroring x negates the x of a translation and the y and z of a rotation, and leaves scale
    // alone. A quarter turn about y that took +z to +x now takes it to -x.
    out.translation = {-t.x, t.y, t.z};
    out.rotation = Quaternion(r.w, r.x, -r.y, -r.z);
    out.scale = s;
    // Meshes and skins keep their glTF numbers, because ReadGltfModel appends both lists in file
    // order; a negative number means none.
    if (n.mesh >= 0 && size_t(n.mesh) >= g.meshes.size()) return Fail(fmt::format("node '{}': no mesh {}", n.name, n.mesh));
    if (n.skin >= 0 && size_t(n.skin) >= g.skins.size()) return Fail(fmt::format("node '{}': no skin {}", n.name, n.skin));
    out.mesh = n.mesh;
    out.skin = n.skin;
    return true;
  }

  bool Primitive(const tinygltf::Primitive& p, ModelPrimitive& out, const std::string& what) {
    if (p.mode != -1 && p.mode != TINYGLTF_MODE_TRIANGLES) return Fail(what + ": only triangles are drawn");
    if (p.material >= 0 && size_t(p.material) >= g.materials.size()) return Fail(fmt::format("{}: no material {}", what, p.material));
    out.material = p.material;
    auto attribute = [&](const char* name) {
      auto it = p.attributes.find(name);
      return it == p.attributes.end() ? -1 : it->second;
    };
    std::vector<float> pos, normal, uv, weights;
    std::vector<uint32_t> joints;
    if (attribute("POSITION") < 0) return Fail(what + ": no POSITION");
    if (!Floats(attribute("POSITION"), 3, pos, what + ": POSITION")) return false;
    size_t count = pos.size() / 3;
    // The vertex loop reads all arrays at the same i, so an attribute that is present must hold
    // count * per numbers; a shorter one would be read past its end.
    auto same = [&]<class T>(const std::vector<T>& v, size_t per, const char* name) {
      return v.size() == count * per || Fail(fmt::format("{}: {} counts other than POSITION", what, name));
    };
    if (attribute("NORMAL") >= 0 && !(Floats(attribute("NORMAL"), 3, normal, what + ": NORMAL") && same(normal, 3, "NORMAL"))) return false;
    if (attribute("TEXCOORD_0") >= 0 &&
        !(Floats(attribute("TEXCOORD_0"), 2, uv, what + ": TEXCOORD_0") && same(uv, 2, "TEXCOORD_0")))
      return false;
    bool skinned = attribute("JOINTS_0") >= 0;
    if (skinned != (attribute("WEIGHTS_0") >= 0)) return Fail(what + ": JOINTS_0 and WEIGHTS_0 come together");
    if (skinned && !(Integers(attribute("JOINTS_0"), 4, joints, what + ": JOINTS_0") && same(joints, 4, "JOINTS_0") &&
                     Floats(attribute("WEIGHTS_0"), 4, weights, what + ": WEIGHTS_0") && same(weights, 4, "WEIGHTS_0")))
      return false;
    out.vertices.resize(count);
    for (size_t i = 0; i < count; ++i) {
      ModelVertex& v = out.vertices[i];
      v.position = {-pos[i * 3], pos[i * 3 + 1], pos[i * 3 + 2]};
      // The tiny offset keeps a zero normal from dividing by zero: it becomes about (0.577, 0.577,
      // 0.577) instead of NaN.
      if (!normal.empty()) v.normal = glm::normalize(Vector3(-normal[i * 3], normal[i * 3 + 1], normal[i * 3 + 2]) + 1e-12f);
      if (!uv.empty()) v.uv = {uv[i * 2], uv[i * 2 + 1]};
      if (!skinned) continue;
      // Negative weights are cut to 0 and the rest divided by their sum, so that they add up to 1:
      // 0.6, 0.3, 0, 0 become 0.667, 0.333, 0, 0.
      float sum = 0;
      for (int k = 0; k < 4; ++k) {
        // Integers also accepts 32-bit values, so the range is checked before narrowing to 16
        // bits. Whether the skin has such a joint is checked in ReadGltfModel, where a node pairs
        // mesh and skin.
        if (joints[i * 4 + size_t(k)] > 0xFFFF) return Fail(what + ": a joint index is out of range");
        v.joints[k] = uint16_t(joints[i * 4 + size_t(k)]);
        v.weights[k] = std::max(0.0f, weights[i * 4 + size_t(k)]);
        sum += v.weights[k];
      }
      // Exporters round weights; a vertex with none follows its first joint.
      if (sum > 0)
        for (float& w : v.weights) w /= sum;
      else
        v.weights[0] = 1;
    }
    if (p.indices >= 0) {
      if (!Integers(p.indices, 1, out.indices, what + ": indices")) return false;
    } else {
      // Without indices the vertices are used in order: six of them give 0 to 5, and after the
      // corner swap below the triangles are 0 2 1 and 3 5 4.
      out.indices.resize(count);
      for (size_t i = 0; i < count; ++i) out.indices[i] = uint32_t(i);
    }
    if (out.indices.size() % 3 != 0) return Fail(what + ": the index count is not a multiple of 3");
    for (uint32_t i : out.indices)
      if (i >= count) return Fail(fmt::format("{}: index {} is past the {} vertices", what, i, count));
    // Mirroring x turns the triangles inside out; swapping two corners turns them back.
    for (size_t i = 0; i + 2 < out.indices.size(); i += 3) std::swap(out.indices[i + 1], out.indices[i + 2]);
    return true;
  }

  // The order of the joints is kept, since a vertex names a joint by its position in this list;
  // the entries themselves become new node indices through remap.
  bool Skin(const tinygltf::Skin& s, ModelSkin& out, const std::string& what) {
    if (s.joints.empty()) return Fail(what + ": no joints");
    if (s.joints.size() > kMaxJoints) return Fail(fmt::format("{}: {} joints, more than the {} drawn", what, s.joints.size(), kMaxJoints));
    for (int j : s.joints) {
      if (j < 0 || size_t(j) >= g.nodes.size()) return Fail(fmt::format("{}: no joint node {}", what, j));
      out.joints.push_back(remap[size_t(j)]);
    }
    // The identity matrices stay in place when the file gives none, which is glTF's default.
    out.inverseBind.assign(s.joints.size(), glm::mat4(1));
    if (s.inverseBindMatrices >= 0) {
      std::vector<float> m;
      if (!Floats(s.inverseBindMatrices, 16, m, what + ": inverseBindMatrices")) return false;
      if (m.size() != s.joints.size() * 16) return Fail(what + ": one inverse bind matrix per joint");
      const glm::mat4 mirror = glm::scale(glm::mat4(1), Vector3(-1, 1, 1));
      for (size_t j = 0; j < s.joints.size(); ++j) {
        glm::mat4 b;
        for (int i = 0; i < 16; ++i) b[i / 4][i % 4] = m[j * 16 + size_t(i)];
        // Mirroring on both sides fits the matrix to mirrored vertices: applied to a mirrored
        // point, it gives the mirror of what b gives for the original point. A bind translation of
        // (2, 0, 5) becomes (-2, 0, 5).
        out.inverseBind[j] = mirror * b * mirror;
      }
    }
    return true;
  }

  bool Clip(const tinygltf::Animation& a, ModelClip& out, const std::string& what) {
    out.name = a.name;
    for (const tinygltf::AnimationChannel& c : a.channels) {
      ModelChannel ch;
      if (c.target_path == "translation") ch.path = ModelChannelPath::Translation;
      else if (c.target_path == "rotation") ch.path = ModelChannelPath::Rotation;
      else if (c.target_path == "scale") ch.path = ModelChannelPath::Scale;
      else continue;  // morph weights: nothing here uses them
      if (c.target_node < 0 || size_t(c.target_node) >= g.nodes.size()) return Fail(fmt::format("{}: no node {}", what, c.target_node));
      if (c.sampler < 0 || size_t(c.sampler) >= a.samplers.size()) return Fail(fmt::format("{}: no sampler {}", what, c.sampler));
      ch.node = remap[size_t(c.target_node)];
      const tinygltf::AnimationSampler& s = a.samplers[size_t(c.sampler)];
      // Any interpolation other than STEP leaves step false, including the cubic one, whose
      // tangents are dropped below.
      ch.step = s.interpolation == "STEP";
      bool cubic = s.interpolation == "CUBICSPLINE";
      int n = ch.path == ModelChannelPath::Rotation ? 4 : 3;
      std::vector<float> values;
      if (!Floats(s.input, 1, ch.times, what + ": times") || !Floats(s.output, n, values, what + ": values")) return false;
      if (ch.times.empty()) return Fail(what + ": a channel without keys");
      // Equal neighbouring times are allowed. The ascending order is also what makes times.back()
      // the channel's latest key when the clip length is taken.
      for (size_t i = 0; i < ch.times.size(); ++i)
        if (ch.times[i] < 0 || (i > 0 && ch.times[i] < ch.times[i - 1])) return Fail(what + ": key times go back");
      size_t per = cubic ? 3 : 1;  // a cubic key holds in-tangent, value, out-tangent
      if (values.size() != ch.times.size() * per * size_t(n)) return Fail(what + ": one value per key");
      for (size_t i = 0; i < ch.times.size(); ++i) {
        // Points at the value of key i, past a cubic key's in-tangent. In a cubic rotation
        // channel, key 2 has its value at (2 * 3 + 1) * 4 = 28.
        const float* v = &values[(i * per + (cubic ? 1 : 0)) * size_t(n)];
        if (ch.path == ModelChannelPath::Rotation) {
          // Stays in x, y, z, w order, with the same signs flipped as in Node. A quaternion too
          // short to normalize becomes the identity.
          glm::vec4 q{v[0], -v[1], -v[2], v[3]};
          float len = glm::length(q);
          ch.values.push_back(len > 1e-6f ? q / len : glm::vec4(0, 0, 0, 1));
        } else if (ch.path == ModelChannelPath::Translation) {
          ch.values.emplace_back(-v[0], v[1], v[2], 0);
        } else {
          ch.values.emplace_back(v[0], v[1], v[2], 0);
        }
      }
      out.length = std::max(out.length, ch.times.back());
      out.channels.push_back(std::move(ch));
    }
    return true;
  }
};

// Accepts an image without decoding it: the material loop copies factors and no textures, so the
// pixels are not needed.
bool KeepNoImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
  return true;
}

// Answers TinyGLTF's file reads with a refusal, so the bytes passed in are the whole input.
bool NoFile(std::vector<unsigned char>*, std::string* err, const std::string& path, void*) {
  if (err) *err += "a model may not read other files ('" + path + "')\n";
  return false;
}
bool NoFileExists(const std::string&, void*) { return false; }
std::string SamePath(const std::string& path, void*) { return path; }

}  // namespace

std::shared_ptr<Model> ReadGltfModel(std::span<const uint8_t> bytes, std::string name, std::string* error) {
  // Returns null for the caller to pass on; a caller that gave no error string gets just the null.
  auto fail = [&](std::string message) {
    if (error) *error = std::move(message);
    return nullptr;
  };
  tinygltf::TinyGLTF loader;
  loader.SetImageLoader(KeepNoImage, nullptr);
  loader.SetFsCallbacks({NoFileExists, SamePath, NoFile, nullptr, nullptr});
  tinygltf::Model g;
  std::string err, warn;
  // This limit also keeps the cast of the size to unsigned below exact.
  if (bytes.size() > (size_t(1) << 30)) return fail("the file is larger than a model can be");
  if (!loader.LoadBinaryFromMemory(&g, &err, &warn, bytes.data(), unsigned(bytes.size()), "")) {
    while (!err.empty() && err.back() == '\n') err.pop_back();
    return fail(err.empty() ? "not a glTF binary file" : err);
  }
  Reader r{g, {}, {}, {}, {}};
  auto model = std::make_shared<Model>();
  model->name = std::move(name);
  if (!r.OrderNodes()) return fail(r.error);
  model->nodes.resize(g.nodes.size());
  // Follows the new order, so a parent's index is smaller than its child's. Both order and
  // parentOf hold glTF numbers, which is why the parent goes through remap.
  for (size_t i = 0; i < r.order.size(); ++i) {
    int original = r.parentOf[size_t(r.order[i])];
    int parent = original < 0 ? -1 : r.remap[size_t(original)];
    if (!r.Node(r.order[i], model->nodes[i], parent)) return fail(r.error);
  }
  for (size_t m = 0; m < g.meshes.size(); ++m) {
    ModelMesh mesh{g.meshes[m].name, {}};
    for (size_t p = 0; p < g.meshes[m].primitives.size(); ++p) {
      ModelPrimitive prim;
      if (!r.Primitive(g.meshes[m].primitives[p], prim, fmt::format("mesh '{}' primitive {}", mesh.name, p))) return fail(r.error);
      mesh.primitives.push_back(std::move(prim));
    }
    model->meshes.push_back(std::move(mesh));
  }
  for (const tinygltf::Material& m : g.materials) {
    ModelMaterial mat;
    mat.name = m.name;
    const auto& pbr = m.pbrMetallicRoughness;
    // A factor list of another length leaves the default of ModelMaterial in place.
    if (pbr.baseColorFactor.size() == 4)
      mat.baseColor = {float(pbr.baseColorFactor[0]), float(pbr.baseColorFactor[1]), float(pbr.baseColorFactor[2]),
                       float(pbr.baseColorFactor[3])};
    mat.metallic = std::clamp(float(pbr.metallicFactor), 0.0f, 1.0f);
    mat.roughness = std::clamp(float(pbr.roughnessFactor), 0.0f, 1.0f);
    if (m.emissiveFactor.size() == 3)
      mat.emission = {float(m.emissiveFactor[0]), float(m.emissiveFactor[1]), float(m.emissiveFactor[2]), 1};
    // Other alpha modes, MASK included, leave blend false.
    mat.blend = m.alphaMode == "BLEND";
    model->materials.push_back(std::move(mat));
  }
  for (size_t s = 0; s < g.skins.size(); ++s) {
    ModelSkin skin;
    if (!r.Skin(g.skins[s], skin, fmt::format("skin {}", s))) return fail(r.error);
    model->skins.push_back(std::move(skin));
  }
  // A skinned node's vertices may name only the joints its skin has.
  for (const ModelNode& n : model->nodes) {
    // This waits until meshes and skins are both read, because a mesh does not say which skin it
    // goes with, and several nodes may share it. Slots of weight 0 are ignored, as they move
    // nothing.
    if (n.mesh < 0 || n.skin < 0) continue;
    size_t joints = model->skins[size_t(n.skin)].joints.size();
    for (const ModelPrimitive& p : model->meshes[size_t(n.mesh)].primitives)
      for (const ModelVertex& v : p.vertices)
        for (int k = 0; k < 4; ++k)
          if (v.weights[k] > 0 && v.joints[k] >= joints)
            return fail(fmt::format("node '{}': a vertex names joint {} of a skin of {}", n.name, v.joints[k], joints));
  }
  for (size_t a = 0; a < g.animations.size(); ++a) {
    ModelClip clip;
    if (!r.Clip(g.animations[a], clip, fmt::format("animation '{}'", g.animations[a].name))) return fail(r.error);
    // The number counts named animations too: an unnamed third one becomes Clip2.
    if (clip.name.empty()) clip.name = "Clip" + std::to_string(a);
    model->clips.push_back(std::move(clip));
  }
  return model;
}

}  // namespace engine
