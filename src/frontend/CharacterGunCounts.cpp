#include "frontend/CharacterGunCounts.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

#include "scene/AssetLibrary.h"

namespace frontend {
namespace {

using nlohmann::json;

constexpr const char* kWeapons = "CharacterWeapons";

// Null in gives null out, so lookups nest: Member(Member(&c, "fields"), "Guns") needs no check in
// between. A value that is no object also gives null.
const json* Member(const json* j, const char* key) {
  return j && j->is_object() && j->contains(key) ? &(*j)[key] : nullptr;
}

std::string NameOf(const json& j) {
  const json* name = Member(&j, "name");
  return name && name->is_string() ? name->get<std::string>() : "";
}

// A component's type name; empty when the entry has none (the loader reports that).
std::string TypeOf(const json& c) {
  const json* type = Member(&c, "type");
  return type && type->is_string() ? type->get<std::string>() : "";
}

// The scene file's objects with their templates, as far as the weapon lists need them.
class Reader {
 public:
  explicit Reader(engine::AssetLibrary& library) : library_(library) {}

  const json* TemplateOf(const json& object) {
    const json* name = Member(&object, "template");
    if (!name || !name->is_string() || !engine::AssetLibrary::SafeName(name->get<std::string>())) return nullptr;
    auto asset = library_.Template(name->get<std::string>());
    if (!asset) return nullptr;
    kept_.push_back(asset);
    return &asset->root;
  }
  /// A copy has its template's children first, then its own.
  std::vector<const json*> Children(const json& object) {
    std::vector<const json*> out;
    for (const json* source : {TemplateOf(object), &object})
      if (const json* list = Member(source, "children"); list && list->is_array())
        for (const json& c : *list) out.push_back(&c);
    return out;
  }
  const json* Resolve(std::vector<const json*> level, std::string_view path) {
    const json* at = nullptr;
    while (!path.empty()) {
      const size_t slash = path.find('/');
      const std::string_view part = path.substr(0, slash);
      path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
      at = nullptr;
      for (const json* n : level)
        if (NameOf(*n) == part) {
          at = n;
          break;
        }
      if (!at) return nullptr;
      level = Children(*at);
    }
    return at;
  }
  /// expanding: the templates whose copies are being searched, so that one copying itself ends the search
  /// (the loader reports it) instead of recursing for ever.
  const json* ManagerFields(const std::vector<const json*>& level, std::vector<const json*>& expanding) {
    for (const json* n : level) {
      if (const json* comps = Member(n, "components"); comps && comps->is_array())
        for (const json& c : *comps)
          if (TypeOf(c) == "GameManager") return Member(&c, "fields");
      const json* t = TemplateOf(*n);
      if (t && std::find(expanding.begin(), expanding.end(), t) != expanding.end()) continue;
      if (t) expanding.push_back(t);
      const json* found = ManagerFields(Children(*n), expanding);
      if (t) expanding.pop_back();
      if (found) return found;
    }
    return nullptr;
  }
  /// The Guns length of the object's weapons: an override on the object itself wins over its own
  /// component, which wins over its template's.
  int GunCount(const json& object, int depth = 0) {
    if (depth > 8) return -1;  // a template that copies itself
    if (const json* overrides = Member(&object, "overrides"); overrides && overrides->is_array())
      for (const json& o : *overrides) {
        const json* path = Member(&o, "path");
        const bool root = !path || (path->is_string() && (path->get<std::string>().empty() || *path == "."));
        if (root && TypeOf(o) == kWeapons)
          if (const json* guns = Member(Member(&o, "fields"), "Guns"); guns && guns->is_array())
            return int(guns->size());
      }
    if (const json* comps = Member(&object, "components"); comps && comps->is_array())
      for (const json& c : *comps)
        if (TypeOf(c) == kWeapons) {
          const json* guns = Member(Member(&c, "fields"), "Guns");
          return guns && guns->is_array() ? int(guns->size()) : 0;
        }
    if (const json* t = TemplateOf(object)) return GunCount(*t, depth + 1);
    return -1;
  }

 private:
  engine::AssetLibrary& library_;
  std::vector<std::shared_ptr<const engine::TemplateAsset>> kept_;  // the templates the pointers point into
};

}  // namespace

std::optional<std::vector<int>> ReadCharacterGunCounts(engine::World& world, std::string_view scene,
                                                       std::string* problem) {
  auto fail = [&](std::string why) -> std::optional<std::vector<int>> {
    if (problem) *problem = std::move(why);
    return std::nullopt;
  };
  engine::AssetLibrary& library = engine::AssetLibrary::Of(world);
  engine::LoadError error;
  // Read through the library's kept copy: the menu asks on every visit.
  const std::shared_ptr<const json> file = library.SceneJson(library.ScenePath(scene), &error);
  if (!file) return fail(fmt::format("gameplay scene '{}' cannot be read: {}", scene, error.Located()));
  const json* objects = Member(&*file, "objects");
  if (!objects || !objects->is_array()) return fail(fmt::format("gameplay scene '{}' has no object list", scene));

  Reader reader(library);
  std::vector<const json*> roots;
  for (const json& o : *objects) roots.push_back(&o);
  std::vector<const json*> expanding;
  const json* manager = reader.ManagerFields(roots, expanding);
  if (!manager) return fail(fmt::format("gameplay scene '{}' has no GameManager", scene));

  std::vector<int> counts;
  if (const json* players = Member(manager, "Players"); players && players->is_array())
    for (const json& path : *players) {
      const json* character = path.is_string() ? reader.Resolve(roots, path.get<std::string>()) : nullptr;
      counts.push_back(character ? reader.GunCount(*character) : -1);
    }
  return counts;
}

}  // namespace frontend
