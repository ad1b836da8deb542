#pragma once
// The shaders a material may name. The set is fixed: the window knows how to draw each of them.
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Shader {
 public:
  /// The known shader of that name ("Standard", "Unlit/Color", "Unlit/Texture", "Particles/Standard Unlit"); null otherwise.
  static const Shader* Find(std::string_view name);
  /// Every known shader, in a fixed order.
  static std::span<const Shader> All();

  const std::string& name() const { return name_; }
  /// True when the shader draws a main texture ("_MainTex").
  bool textured() const { return textured_; }
  /// True when the shader is lit (reads "_EmissionColor" among others).
  bool lit() const { return lit_; }

  // Only the fixed table makes shaders, so a material never carries one the window cannot draw.
 private:
  Shader(std::string name, bool textured, bool lit) : name_(std::move(name)), textured_(textured), lit_(lit) {}
  std::string name_;
  bool textured_;
  bool lit_;
};

}  // namespace engine
