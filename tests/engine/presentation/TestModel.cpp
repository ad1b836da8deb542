/*
 * Builds a small skinned glTF model in memory and turns models into .glb bytes in two ways. All
 * binary data lands in buffer 0 through a Writer, which appends the values, describes them with a
 * buffer view and an accessor, and returns the accessor index that primitives, the skin and the
 * animation samplers store. Links between meshes, materials, nodes and the skin are literal
 * indices, so the order in which those are filled in is part of the model. GlbBytes leaves the
 * encoding to tinygltf, while GlbOf frames raw chunks itself, so its JSON need not be a valid
 * model.
 */
#include "engine/presentation/TestModel.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

namespace presentationtest {

namespace {

// Works on a model it does not own. buffers[0] must exist before the first Add, since bin()
// indexes it unchecked.
struct Writer {
  tinygltf::Model& m;
  std::vector<unsigned char>& bin() { return m.buffers[0].data; }

  // Appends the values as one accessor of its own buffer view; returns the accessor's index.
  template <class T>
  int Add(const std::vector<T>& values, int componentType, int type, bool withBounds = false) {
    while (bin().size() % 4) bin().push_back(0);
    // The offset is taken after the padding, so a view of floats starts on a multiple of 4 even
    // behind data of odd length.
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = bin().size();
    view.byteLength = values.size() * sizeof(T);
    const auto* p = reinterpret_cast<const unsigned char*>(values.data());
    bin().insert(bin().end(), p, p + view.byteLength);
    m.bufferViews.push_back(view);
    tinygltf::Accessor a;
    a.bufferView = int(m.bufferViews.size() - 1);
    a.componentType = componentType;
    a.type = type;
    // Counted in elements, not values: the 48 floats of the body's positions as VEC3 give 16.
    a.count = values.size() / size_t(tinygltf::GetNumComponentsInType(uint32_t(type)));
    if (withBounds) {
      // The bounds start inside out, so the first value replaces both. The i % 3 folds interleaved
      // x, y, z into three ranges, which makes withBounds fit for VEC3 data alone.
      a.minValues = {1e9, 1e9, 1e9};
      a.maxValues = {-1e9, -1e9, -1e9};
      for (size_t i = 0; i < values.size(); ++i) {
        a.minValues[i % 3] = std::min(a.minValues[i % 3], double(values[i]));
        a.maxValues[i % 3] = std::max(a.maxValues[i % 3], double(values[i]));
      }
    }
    m.accessors.push_back(a);
    return int(m.accessors.size() - 1);
  }
};

// A box's 8 corners and 12 triangles, counter-clockwise seen from outside in glTF's right-handed frame.
void Box(float x0, float x1, float y0, float y1, std::vector<float>& pos, std::vector<uint16_t>& idx) {
  // Indices count from the vertices already in pos: a second box finds 24 floats there, so its
  // corners are 8 to 15.
  uint16_t base = uint16_t(pos.size() / 3);
  // The bits of i pick the sides: 1 for x, 2 for y, 4 for z. Corner 5 is (x1, y0, 0.2). The face
  // table relies on this numbering.
  for (int i = 0; i < 8; ++i) {
    pos.push_back(i & 1 ? x1 : x0);
    pos.push_back(i & 2 ? y1 : y0);
    pos.push_back(i & 4 ? 0.2f : -0.2f);
  }
  // Two triangles a side, in the order low z, high z, low y, high y, low x, high x.
  const uint16_t faces[] = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                            2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
  for (uint16_t f : faces) idx.push_back(uint16_t(base + f));
}

}  // namespace

tinygltf::Model TestFigure() {
  tinygltf::Model m;
  m.asset.version = "2.0";
  // Add writes into this buffer, so it has to be there before the first call.
  m.buffers.resize(1);
  Writer w{m};
  // Body: two boxes, each on its joint.
  std::vector<float> pos, normal, weights;
  std::vector<uint16_t> idx;
  std::vector<uint8_t> joints;
  Box(0.1f, 0.5f, 0, 1, pos, idx);
  Box(0.1f, 0.5f, 1, 2, pos, idx);
  // Vertices 0 to 7 are the lower box and 8 to 15 the upper one. The joint number is a position in
  // the skin's joint list, not a node index, and a weight of 1 binds each vertex rigidly to that
  // joint.
  for (size_t v = 0; v < pos.size() / 3; ++v) {
    normal.insert(normal.end(), {1, 0, 0});
    joints.insert(joints.end(), {uint8_t(v < 8 ? 0 : 1), 0, 0, 0});
    weights.insert(weights.end(), {1, 0, 0, 0});
  }
  tinygltf::Primitive body;
  // glTF requires min and max on POSITION accessors, hence the bounds here and on the hat.
  body.attributes["POSITION"] = w.Add(pos, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, true);
  body.attributes["NORMAL"] = w.Add(normal, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3);
  body.attributes["JOINTS_0"] = w.Add(joints, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_TYPE_VEC4);
  body.attributes["WEIGHTS_0"] = w.Add(weights, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4);
  body.indices = w.Add(idx, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_SCALAR);
  body.material = 0;
  body.mode = TINYGLTF_MODE_TRIANGLES;
  tinygltf::Mesh bodyMesh;
  bodyMesh.name = "Body";
  bodyMesh.primitives.push_back(body);
  m.meshes.push_back(bodyMesh);
  // Hat: one unskinned box.
  pos.clear();
  // Both lists start over, so the hat's indices count from its own vertex 0.
  idx.clear();
  Box(-0.2f, 0.2f, 0, 0.3f, pos, idx);
  tinygltf::Primitive hat;
  hat.attributes["POSITION"] = w.Add(pos, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, true);
  hat.indices = w.Add(idx, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_SCALAR);
  hat.material = 1;
  hat.mode = TINYGLTF_MODE_TRIANGLES;
  tinygltf::Mesh hatMesh;
  hatMesh.name = "Hat";
  hatMesh.primitives.push_back(hat);
  m.meshes.push_back(hatMesh);

  tinygltf::Material red;
  red.name = "Red";
  red.pbrMetallicRoughness.baseColorFactor = {1, 0, 0, 1};
  red.pbrMetallicRoughness.metallicFactor = 0.25;
  red.pbrMetallicRoughness.roughnessFactor = 0.5;
  tinygltf::Material glow;
  glow.name = "Glow";
  glow.emissiveFactor = {0, 1, 0};
  glow.alphaMode = "BLEND";
  m.materials = {red, glow};

  // Nodes, children before parents: 0 Hat, 1 Arm, 2 Body, 3 Base, 4 Figure.
  m.nodes.resize(5);
  // These positions in the list are what the skin, the scene and the clips refer to; moving a node
  // means changing them all.
  m.nodes[0].name = "Hat";
  m.nodes[0].mesh = 1;
  m.nodes[0].translation = {0, 1, 0};
  m.nodes[1].name = "Arm";
  m.nodes[1].translation = {0, 1, 0};
  m.nodes[1].children = {0};
  m.nodes[2].name = "Body";
  m.nodes[2].mesh = 0;
  m.nodes[2].skin = 0;
  m.nodes[3].name = "Base";
  m.nodes[3].children = {1};
  m.nodes[4].name = "Figure";
  m.nodes[4].children = {2, 3};
  tinygltf::Scene scene;
  scene.nodes = {4};
  m.scenes.push_back(scene);
  m.defaultScene = 0;

  tinygltf::Skin skin;
  // Joint 0 is node 3 (Base) and joint 1 is node 1 (Arm), matching the 0 and 1 in JOINTS_0. The
  // inverse bind matrices below follow the same order.
  skin.joints = {3, 1};
  // Matrices are column by column, so the translation sits in the last four values. Arm rests 1
  // up, and its -1 takes the upper box from y 1 to 2 down to 0 to 1 in Arm's own space.
  std::vector<float> inverseBind = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1,
                                    1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1};
  skin.inverseBindMatrices = w.Add(inverseBind, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_MAT4);
  m.skins.push_back(skin);

  // Makes an animation of one sampler and one channel. Rotation values are read as quaternions of
  // four, other paths as vectors of three, so values needs four or three numbers for each time.
  auto clip = [&](const char* name, int node, const char* path, std::vector<float> times, std::vector<float> values,
                  const char* interpolation) {
    tinygltf::Animation a;
    a.name = name;
    tinygltf::AnimationSampler s;
    s.input = w.Add(times, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_SCALAR);
    s.output = w.Add(values, TINYGLTF_COMPONENT_TYPE_FLOAT,
                     std::string(path) == "rotation" ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3);
    s.interpolation = interpolation;
    a.samplers.push_back(s);
    tinygltf::AnimationChannel c;
    c.sampler = 0;
    c.target_node = node;
    c.target_path = path;
    a.channels.push_back(c);
    m.animations.push_back(a);
  };
  // Sine and cosine of 45 degrees, half the turn: the quaternion (0, 0, h, h) is 90 degrees about
  // z, with w last.
  const float h = std::sqrt(0.5f);
  clip("Wave", 1, "rotation", {0, 0.5f, 1}, {0, 0, 0, 1, 0, 0, h, h, 0, 0, 0, 1}, "LINEAR");
  clip("Lift", 3, "translation", {0, 2}, {0, 0, 0, 0.5f, 1, 0}, "LINEAR");
  clip("Blink", 0, "scale", {0, 0.5f}, {1, 1, 1, 0, 0, 0}, "STEP");
  m.buffers[0].name = "data";
  return m;
}

std::vector<uint8_t> GlbBytes(const tinygltf::Model& model) {
  std::stringstream out;
  tinygltf::TinyGLTF writer;
  // The two flags turn indented JSON off and the binary container on.
  writer.WriteGltfSceneToStream(&model, out, false, true);
  std::string s = out.str();
  return {s.begin(), s.end()};
}

std::vector<uint8_t> GlbOf(const std::string& json, const std::vector<uint8_t>& bin) {
  // Chunks must end on a multiple of 4 bytes. Spaces keep the JSON valid, and zeros fill the
  // binary chunk.
  std::string j = json;
  while (j.size() % 4) j += ' ';
  std::vector<uint8_t> b = bin;
  while (b.size() % 4) b.push_back(0);
  // Writes the low byte first, as GLB wants on any host: 2 becomes 2, 0, 0, 0.
  auto u32 = [](std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
  };
  std::vector<uint8_t> out;
  out.insert(out.end(), {'g', 'l', 'T', 'F'});
  u32(out, 2);
  // The whole file's length: 12 bytes of header and 8 before each chunk. JSON of 10 characters
  // padded to 12, with 5 binary bytes padded to 8, gives 12 + 8 + 12 + 8 + 8 = 48.
  u32(out, uint32_t(12 + 8 + j.size() + (b.empty() ? 0 : 8 + b.size())));
  u32(out, uint32_t(j.size()));
  u32(out, 0x4E4F534A);  // JSON
  out.insert(out.end(), j.begin(), j.end());
  if (!b.empty()) {
    u32(out, uint32_t(b.size()));
    u32(out, 0x004E4942);  // BIN
    out.insert(out.end(), b.begin(), b.end());
  }
  return out;
}

bool WriteBytes(const std::string& file, const std::vector<uint8_t>& bytes) {
  std::ofstream f(file, std::ios::binary);
  // A stream that failed to open ignores the write and stays failed, so the one test below covers
  // opening as well.
  f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(f);
}

}  // namespace presentationtest
