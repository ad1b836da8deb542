/*
 * Keeps a material's property values in one map per kind and fills them from JSON. Getters and
 * setters share two helpers, so reading an unset property gives a fallback and adds no entry.
 * ReadMaterial hands each key of a JSON object to the matching setter. The field codec calls it
 * for an inline object and asks the World's MaterialLibrary for a named one. Problems gather in
 * the LoadContext while reading goes on, so one pass can report several.
 */
#include "presentation/Material.h"

#include <functional>

#include "core/World.h"
#include "presentation/MaterialLibrary.h"
#include "presentation/NamedAsset.h"

namespace engine {
namespace {
// V is deduced from the fallback, so callers pass a value of the mapped type, such as 0.0f or
// std::string().
template <class M, class V>
V Lookup(const M& map, std::string_view key, V fallback) {
  // The maps compare with std::less<>, so find takes the string_view without building a
  // std::string.
  auto it = map.find(key);
  return it == map.end() ? fallback : it->second;
}

template <class M, class V>
void Store(M& map, std::string_view key, V value) {
  // An existing entry is overwritten in place; a std::string key is built only for a new one.
  if (auto it = map.find(key); it != map.end()) it->second = std::move(value);
  else map.emplace(std::string(key), std::move(value));
}

void ReadMap(const Json& j, LoadContext& ctx, const char* what,
             const std::function<void(const std::string&, const Json&)>& each) {
  if (!j.is_object()) {
    ctx.Error(std::string("expected an object of ") + what + ", got " + JsonKind(j));
    return;
  }
  for (auto& [key, value] : j.items()) {
    // Lives for one entry, so an error raised inside each is reported under that entry's key.
    FieldScope scope(ctx, key);
    each(key, value);
  }
}
}  // namespace

// shader() dereferences this pointer unchecked; Find cannot return null here because "Standard" is
// in the fixed table.
Material::Material() : shader_(Shader::Find("Standard")) { colors_["_Color"] = Color::White(); }

// Keeps the address, not a copy, so the shader must outlive the material, as the table's entries
// do.
Material::Material(const Shader& shader) : shader_(&shader) { colors_["_Color"] = Color::White(); }

Color Material::GetColor(std::string_view property) const { return Lookup(colors_, property, Color::Clear()); }
void Material::SetColor(std::string_view property, Color c) { Store(colors_, property, c); }

std::string Material::GetTexture(std::string_view property) const { return Lookup(textures_, property, std::string()); }
void Material::SetTexture(std::string_view property, std::string textureName) {
  Store(textures_, property, std::move(textureName));
}

Vector2 Material::GetTextureOffset(std::string_view property) const { return Lookup(offsets_, property, Vector2(0)); }
void Material::SetTextureOffset(std::string_view property, Vector2 offset) { Store(offsets_, property, offset); }

Vector2 Material::GetTextureScale(std::string_view property) const { return Lookup(scales_, property, Vector2(1)); }
void Material::SetTextureScale(std::string_view property, Vector2 scale) { Store(scales_, property, scale); }

float Material::GetFloat(std::string_view property) const { return Lookup(floats_, property, 0.0f); }
void Material::SetFloat(std::string_view property, float value) { Store(floats_, property, value); }

bool Material::HasProperty(std::string_view property) const {
  // Tests presence, not value: a float explicitly set to 0 counts, though GetFloat returns 0 for
  // an unset one too.
  return colors_.contains(property) || textures_.contains(property) || offsets_.contains(property) ||
         scales_.contains(property) || floats_.contains(property);
}

// Replaces whole maps, so a property set here but absent from other is unset afterwards.
void Material::CopyPropertiesFromMaterial(const Material& other) {
  colors_ = other.colors_;
  textures_ = other.textures_;
  offsets_ = other.offsets_;
  scales_ = other.scales_;
  floats_ = other.floats_;
}

void ReadMaterial(const Json& j, Material& out, LoadContext& ctx) {
  if (!j.is_object()) {
    ctx.Error("a material is an object, got " + JsonKind(j));
    return;
  }
  for (auto& [key, value] : j.items()) {
    FieldScope scope(ctx, key);
    if (key == "name") {
      std::string name;
      FieldCodec<std::string>::Read(value, name, ctx);
      out.SetName(name);
    } else if (key == "shader") {
      std::string name;
      FieldCodec<std::string>::Read(value, name, ctx);
      // An unknown name leaves the current shader in place. The message is limited to strings, as
      // any other kind is the codec's to report.
      if (const Shader* s = Shader::Find(name)) out.SetShader(*s);
      else if (value.is_string()) ctx.Error("unknown shader '" + name + "'");
    } else if (key == "color") {
      Color c = out.color();
      FieldCodec<Color>::Read(value, c, ctx);
      out.SetColor(c);
    } else if (key == "colors") {
      ReadMap(value, ctx, "colours", [&](const std::string& name, const Json& v) {
        Color c;
        // The colour is stored only if reading it added no error, so a bad entry does not make
        // HasProperty true.
        size_t before = ctx.errorCount();
        FieldCodec<Color>::Read(v, c, ctx);
        if (ctx.errorCount() == before) out.SetColor(name, c);
      });
    } else if (key == "textures") {
      ReadMap(value, ctx, "texture names", [&](const std::string& name, const Json& v) {
        std::string texture;
        FieldCodec<std::string>::Read(v, texture, ctx);
        out.SetTexture(name, texture);
      });
    } else if (key == "textureOffsets" || key == "textureScales") {
      bool offsets = key == "textureOffsets";
      ReadMap(value, ctx, "texture vectors", [&](const std::string& name, const Json& v) {
        // Starts from the current value, which is (0, 0) for an unset offset and (1, 1) for an
        // unset scale.
        Vector2 uv = offsets ? out.GetTextureOffset(name) : out.GetTextureScale(name);
        FieldCodec<Vector2>::Read(v, uv, ctx);
        if (offsets) out.SetTextureOffset(name, uv);
        else out.SetTextureScale(name, uv);
      });
    } else if (key == "floats") {
      ReadMap(value, ctx, "numbers", [&](const std::string& name, const Json& v) {
        float f = 0;
        FieldCodec<float>::Read(v, f, ctx);
        out.SetFloat(name, f);
      });
    } else {
      ctx.Error("a material has no key '" + key + "'");
    }
  }
}

void FieldCodec<std::shared_ptr<Material>>::Read(const Json& j, std::shared_ptr<Material>& out, LoadContext& ctx) {
  // Cleared first, so every early return below leaves the field null.
  out = nullptr;
  if (j.is_null()) return;
  if (j.is_object()) {
    auto material = std::make_shared<Material>();
    // Compares counts because ctx may already hold errors from other fields: with 2 before and 2
    // after, this material is kept; with 3 after, it is dropped whole.
    size_t before = ctx.errorCount();
    ReadMaterial(j, *material, ctx);
    if (ctx.errorCount() == before) out = std::move(material);
    return;
  }
  if (!j.is_string()) {
    ctx.Error("expected a material name, an inline material or null, got " + JsonKind(j));
    return;
  }
  std::string name = j.get<std::string>();
  // Named materials are cached per World, so without one there is nowhere to look; inline objects
  // and null still work.
  if (!ctx.world) {
    ctx.Error("material '" + name + "' cannot be looked up outside a World");
    return;
  }
  std::vector<LoadError> problems;
  out = MaterialLibrary::Of(*ctx.world).Get(name, &problems);
  ReportAssetProblems(ctx, "material", name, problems);
}

}  // namespace engine
