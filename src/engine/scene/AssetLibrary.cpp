/*
 * Turns asset names into paths under the World's asset root and keeps what it parses there.
 * Templates are cached by name for as long as the library lives, while scene json is cached by
 * path and compared with the file's time and size at each request. Both go through ReadJson, which
 * keeps nothing itself. Soundness marks are keyed by a template's address, which stays put because
 * templates_ holds the asset.
 */
#include "scene/AssetLibrary.h"

#include <fstream>
#include <sstream>

#include "core/World.h"
#include "scene/JsonParser.h"

namespace engine {

AssetLibrary& AssetLibrary::Of(World& world) { return world.System<AssetLibrary>(); }

bool AssetLibrary::SafeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
  size_t start = 0;
  // The bound is <= so that a trailing slash gets one more pass: "a/" leaves start at 2, equal to
  // the size, and the empty part is refused.
  while (start <= name.size()) {
    size_t slash = name.find('/', start);
    std::string_view part = name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

std::string AssetLibrary::ScenePath(std::string_view name) const {
  return world_.assetRoot() + "/scenes/" + std::string(name) + ".json";
}
std::string AssetLibrary::ResourcePath(std::string_view name) const {
  return world_.assetRoot() + "/resources/" + std::string(name) + ".json";
}
std::string AssetLibrary::TemplatePath(std::string_view name) const {
  return world_.assetRoot() + "/templates/" + std::string(name) + ".json";
}

std::shared_ptr<const nlohmann::json> AssetLibrary::SceneJson(const std::string& file, LoadError* error) {
  std::error_code ec;
  // The stamp is taken before the file is read, so a write in between leaves an old stamp on the
  // kept json and the next call parses again.
  const auto written = std::filesystem::last_write_time(file, ec);
  const std::uintmax_t size = ec ? 0 : std::filesystem::file_size(file, ec);
  if (!ec)
    if (auto it = scenes_.find(file); it != scenes_.end() && it->second.written == written && it->second.size == size)
      return it->second.json;
  auto json = ReadJson(file, error);
  if (!json) {
    scenes_.erase(file);
    return nullptr;
  }
  auto kept = std::make_shared<const nlohmann::json>(std::move(*json));
  // A file that could not be stamped is returned but not kept, since nothing could tell later
  // whether it changed.
  if (!ec) scenes_[file] = {written, size, kept};
  return kept;
}

std::optional<nlohmann::json> AssetLibrary::ReadJson(const std::string& file, LoadError* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = {file, "", "", "cannot open the file"};
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return JsonParser::Parse(text.str(), file, error);
}

std::shared_ptr<const TemplateAsset> AssetLibrary::Template(std::string_view name, LoadError* error) {
  if (auto it = templates_.find(name); it != templates_.end()) return it->second;
  // Cached names passed this test before they were stored, so only a miss needs it. Failures are
  // not cached: a later call reads the file again.
  if (!SafeName(name)) {
    if (error) *error = {std::string(name), "", "", "not a template name"};
    return nullptr;
  }
  std::string file = TemplatePath(name);
  auto json = ReadJson(file, error);
  if (!json) return nullptr;
  if (!json->is_object()) {
    if (error) *error = {file, "", "", "a template is one object"};
    return nullptr;
  }
  auto asset = std::make_shared<TemplateAsset>(TemplateAsset{std::string(name), file, std::move(*json)});
  templates_.emplace(std::string(name), asset);
  return asset;
}

AssetLibrary::Soundness AssetLibrary::soundness(const TemplateAsset& asset) const {
  auto it = soundness_.find(&asset);
  return it == soundness_.end() ? Soundness::Unknown : it->second;
}

void AssetLibrary::SetSoundness(const TemplateAsset& asset, Soundness s) {
  if (s == Soundness::Unknown) soundness_.erase(&asset);
  else soundness_[&asset] = s;
}

}  // namespace engine
