#include "frontend/GameplaySceneFacts.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "core/World.h"
#include "scene/AssetLibrary.h"

namespace frontend {
namespace {

using nlohmann::json;

// An object of the file and the template it copies, if any: a copy has the template's children first.
struct Node {
  // Null marks the empty node that Resolve returns when it finds nothing.
  const json* data = nullptr;
  const json* templ = nullptr;
};

class SceneReader {
 public:
  explicit SceneReader(engine::World& world) : library_(engine::AssetLibrary::Of(world)) {}

  Node Make(const json& data) {
    Node n{&data, nullptr};
    if (data.contains("template") && data["template"].is_string()) {
      const std::string name = data["template"].get<std::string>();
      if (engine::AssetLibrary::SafeName(name))
        if (auto t = library_.Template(name)) {
          kept_.push_back(t);
          n.templ = &t->root;
        }
    }
    return n;
  }
  std::string Name(const Node& n) const {
    for (const json* j : {n.data, n.templ})
      if (j && j->contains("name") && (*j)["name"].is_string()) return (*j)["name"].get<std::string>();
    return "";
  }
  std::vector<Node> Children(const Node& n) {
    std::vector<Node> out;
    for (const json* j : {n.templ, n.data})
      if (j && j->contains("children") && (*j)["children"].is_array())
        for (const json& c : (*j)["children"]) out.push_back(Make(c));
    return out;
  }
  /// The GameManager's fields of the first object that has one, depth first; null when none. expanding:
  /// the templates whose copies are being searched, so that one copying itself ends the search (the
  /// loader reports it) instead of recursing for ever.
  const json* FindManager(const std::vector<Node>& nodes, std::vector<const json*>& expanding) {
    for (const Node& n : nodes) {
      if (n.data->contains("components") && (*n.data)["components"].is_array())
        for (const json& c : (*n.data)["components"])
          if (c.is_object() && c.contains("type") && c["type"] == "GameManager")
            return c.contains("fields") && c["fields"].is_object() ? &c["fields"] : &kEmpty;
      if (n.templ && std::find(expanding.begin(), expanding.end(), n.templ) != expanding.end()) continue;
      if (n.templ) expanding.push_back(n.templ);
      const json* found = FindManager(Children(n), expanding);
      if (n.templ) expanding.pop_back();
      if (found) return found;
    }
    return nullptr;
  }
  /// The object at a slash path from the roots; empty node when nothing is there.
  Node Resolve(std::vector<Node> level, std::string_view path) {
    Node at;
    while (!path.empty()) {
      const size_t slash = path.find('/');
      const std::string_view part = path.substr(0, slash);
      path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
      at = {};
      for (const Node& n : level)
        if (Name(n) == part) {
          at = n;
          break;
        }
      if (!at.data) return {};
      level = Children(at);
    }
    return at;
  }

 private:
  // Returned for a GameManager without fields, so that null keeps meaning that no manager was
  // found. Being static, it outlives the reader.
  static inline const json kEmpty = json::object();
  engine::AssetLibrary& library_;
  std::vector<std::shared_ptr<const engine::TemplateAsset>> kept_;  // the templates the nodes point into
};

}  // namespace

std::optional<GameplaySceneFacts> ReadGameplaySceneFacts(engine::World& world, std::string_view scene,
                                                         std::string* problem) {
  auto fail = [&](std::string why) -> std::optional<GameplaySceneFacts> {
    if (problem) *problem = std::move(why);
    return std::nullopt;
  };
  engine::AssetLibrary& library = engine::AssetLibrary::Of(world);
  engine::LoadError error;
  // Read through the library's kept copy: the menu asks on every visit.
  const std::shared_ptr<const json> file = library.SceneJson(library.ScenePath(scene), &error);
  if (!file) return fail(fmt::format("gameplay scene '{}' cannot be read: {}", scene, error.Located()));
  if (!file->is_object() || !file->contains("objects") || !(*file)["objects"].is_array())
    return fail(fmt::format("gameplay scene '{}' has no object list", scene));

  SceneReader reader(world);
  std::vector<Node> roots;
  for (const json& o : (*file)["objects"]) roots.push_back(reader.Make(o));
  std::vector<const json*> expanding;
  const json* manager = reader.FindManager(roots, expanding);
  if (!manager) return fail(fmt::format("gameplay scene '{}' has no GameManager", scene));

  GameplaySceneFacts facts;
  if (manager->contains("Players") && (*manager)["Players"].is_array()) facts.characters = int((*manager)["Players"].size());
  const std::string levels =
      manager->contains("Levels") && (*manager)["Levels"].is_string() ? (*manager)["Levels"].get<std::string>() : "";
  const Node list = reader.Resolve(roots, levels);
  if (levels.empty() || !list.data)
    return fail(fmt::format("gameplay scene '{}': its GameManager's Levels names no object", scene));
  facts.levels = int(reader.Children(list).size());
  return facts;
}

}  // namespace frontend
