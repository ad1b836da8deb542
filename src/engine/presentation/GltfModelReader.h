#pragma once
// Turns the bytes of a glTF 2.0 binary file into a Model, checking every index and range the file
// gives, so a damaged or hostile file is refused with a reason rather than read out of bounds.
// Buffers and images must sit inside the file: a model never reads other files.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "presentation/Model.h"

namespace engine {

/// The model in a .glb file's bytes; null with the reason in error when it cannot be used.
std::shared_ptr<Model> ReadGltfModel(std::span<const uint8_t> bytes, std::string name, std::string* error);

}  // namespace engine
