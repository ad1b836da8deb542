/*
 * Holds the fixed shader table and finds entries by exact, case-sensitive name.
 */
#include "presentation/Shader.h"

#include <array>

namespace engine {

std::span<const Shader> Shader::All() {
  // Built once on first use and never moved, so materials can keep pointers to entries.
  static const std::array<Shader, 4> shaders = {
      Shader("Standard", true, true),
      Shader("Unlit/Color", false, false),
      Shader("Unlit/Texture", true, false),
      Shader("Particles/Standard Unlit", true, false),
  };
  return shaders;
}

const Shader* Shader::Find(std::string_view name) {
  for (const Shader& s : All())
    if (s.name() == name) return &s;
  return nullptr;
}

}  // namespace engine
