#pragma once
// A small skinned model the tests write themselves, in glTF's own conventions (right-handed, facing
// +Z), so that what the reader does to it can be checked by hand:
//   nodes  "Figure" (root) > "Base" (joint, at the origin) > "Arm" (joint, 1 up) > "Hat" (a mesh, 1 up);
//          "Figure" > "Body" (mesh 0, skinned by skin 0 over Base and Arm). Listed children first in the
//          file, so the reader has to put parents first itself.
//   meshes "Body": two boxes, x 0.1 to 0.5, y 0 to 1 (on Base) and y 1 to 2 (on Arm), normals +x,
//          material "Red"; "Hat": one box on node Hat, material "Glow".
//   clips  "Wave" (1 s): Arm turns 90 degrees about z at 0.5 s and back; "Lift" (2 s): Base moves to
//          (0.5, 1, 0); "Blink" (0.5 s, step): Hat's scale drops to 0 at 0.5 s.
#include <tiny_gltf.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace presentationtest {

/// The model above as tinygltf holds it, to change before it is written.
tinygltf::Model TestFigure();
/// A model as the bytes of a .glb file.
std::vector<uint8_t> GlbBytes(const tinygltf::Model& model);
/// A .glb file of a JSON chunk (and a binary one when given), written by hand for what tinygltf would not write.
std::vector<uint8_t> GlbOf(const std::string& json, const std::vector<uint8_t>& bin = {});
/// Writes bytes to a file; false when it cannot.
bool WriteBytes(const std::string& file, const std::vector<uint8_t>& bytes);

}  // namespace presentationtest
