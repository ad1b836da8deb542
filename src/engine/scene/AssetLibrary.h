#pragma once
// Reads and caches the asset files of a World: templates by name, scenes and resources as json.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/WorldSystem.h"
#include "scene/LoadError.h"
#include "scene/Prefab.h"

namespace engine {

class AssetLibrary : public WorldSystem {
 public:
  explicit AssetLibrary(World& world) : world_(world) {}
  static AssetLibrary& Of(World& world);

  /// A template by name ("Drone" is templates/Drone.json); null when missing or malformed, with the reason in error.
  std::shared_ptr<const TemplateAsset> Template(std::string_view name, LoadError* error = nullptr);
  /// Path of a scene file by scene name.
  std::string ScenePath(std::string_view name) const;
  std::string ResourcePath(std::string_view name) const;
  std::string TemplatePath(std::string_view name) const;
  /// Parses a json file; nullopt with the reason in error when missing or malformed (see JsonParser).
  static std::optional<nlohmann::json> ReadJson(const std::string& file, LoadError* error);
  /// A scene file's json, parsed once and kept while the file keeps its size and modification time (a
  /// level is loaded again on every restart); null with the reason in error, as ReadJson.
  std::shared_ptr<const nlohmann::json> SceneJson(const std::string& file, LoadError* error);
  /// True for names that stay inside the asset folder (no "..", no absolute path).
  static bool SafeName(std::string_view name);

  /// Whether a template was found sound as a copy source; templates do not change once read, so it is asked once.
  enum class Soundness { Unknown, Checking, Sound };
  Soundness soundness(const TemplateAsset& asset) const;
  void SetSoundness(const TemplateAsset& asset, Soundness s);

 private:
  World& world_;
  std::map<std::string, std::shared_ptr<const TemplateAsset>, std::less<>> templates_;
  std::map<const TemplateAsset*, Soundness> soundness_;
  struct KeptScene {
    std::filesystem::file_time_type written;
    std::uintmax_t size = 0;
    std::shared_ptr<const nlohmann::json> json;
  };
  std::map<std::string, KeptScene, std::less<>> scenes_;
};

}  // namespace engine
