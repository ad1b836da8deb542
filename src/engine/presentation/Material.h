#pragma once
// A shader with its property values: named colours, textures (by name), texture offsets and scales,
// and numbers. Renderers share a material until one asks for its own copy (Renderer::material()).
//
// Material data, in assets/materials/NAME.json or inline in a field:
//   {"shader": "Standard", "color": [1, 0, 0], "colors": {"_EmissionColor": [0, 0, 0]},
//    "textures": {"_MainTex": "Bricks"}, "textureOffsets": {"_MainTex": [0, 0]},
//    "textureScales": {"_MainTex": [1, 1]}, "floats": {"_Glossiness": 0.5}}
// A field of type std::shared_ptr<Material> reads a material name (shared with every other field
// naming it), an inline object (its own), or null.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/Math.h"
#include "presentation/Shader.h"
#include "scene/FieldCodec.h"

namespace engine {

class Material {
 public:
  /// A "Standard" material with a white main colour.
  Material();
  explicit Material(const Shader& shader);
  Material(const Material& other) = default;
  Material& operator=(const Material& other) = default;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const Shader& shader() const { return *shader_; }
  void SetShader(const Shader& shader) { shader_ = &shader; }

  /// The main colour ("_Color").
  Color color() const { return GetColor("_Color"); }
  void SetColor(Color c) { SetColor("_Color", c); }
  /// A named colour; black with zero alpha when never set.
  Color GetColor(std::string_view property) const;
  void SetColor(std::string_view property, Color c);

  /// The texture name of a property ("_MainTex"); empty when none.
  std::string GetTexture(std::string_view property) const;
  void SetTexture(std::string_view property, std::string textureName);
  /// Texture offset in UV units; (0, 0) when never set.
  Vector2 GetTextureOffset(std::string_view property) const;
  void SetTextureOffset(std::string_view property, Vector2 offset);
  /// Texture tiling; (1, 1) when never set.
  Vector2 GetTextureScale(std::string_view property) const;
  void SetTextureScale(std::string_view property, Vector2 scale);
  Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  void SetMainTextureOffset(Vector2 offset) { SetTextureOffset("_MainTex", offset); }

  /// A named number; 0 when never set.
  float GetFloat(std::string_view property) const;
  void SetFloat(std::string_view property, float value);

  /// True when the property was given a value of any kind.
  bool HasProperty(std::string_view property) const;
  /// Takes every property value of other; the shader and name stay.
  void CopyPropertiesFromMaterial(const Material& other);

  const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
  const std::map<std::string, std::string, std::less<>>& textures() const { return textures_; }

 private:
  std::string name_;
  const Shader* shader_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, std::string, std::less<>> textures_;
  std::map<std::string, Vector2, std::less<>> offsets_;
  std::map<std::string, Vector2, std::less<>> scales_;
  std::map<std::string, float, std::less<>> floats_;
};

/// Reads material data into out (see the file comment); errors go to ctx.
void ReadMaterial(const Json& j, Material& out, LoadContext& ctx);

template <>
struct FieldCodec<std::shared_ptr<Material>> {
  static void Read(const Json& j, std::shared_ptr<Material>& out, LoadContext& ctx);
};

}  // namespace engine
