/*
 * Loads material files by name and keeps each good one for its World, so later requests share the
 * same object. Get collects problems for the caller, while Load wraps it and logs them.
 */
#include "presentation/MaterialLibrary.h"

#include "core/World.h"
#include "presentation/NamedAsset.h"
#include "scene/AssetLibrary.h"
#include "scene/SceneLoader.h"

namespace engine {

MaterialLibrary& MaterialLibrary::Of(World& world) { return world.System<MaterialLibrary>(); }

std::string MaterialLibrary::MaterialPath(std::string_view name) const {
  return world_.assetRoot() + "/materials/" + std::string(name) + ".json";
}

std::shared_ptr<Material> MaterialLibrary::Get(std::string_view name, std::vector<LoadError>* errors) {
  // Holders of one name get the same object, so a change made through one shows for all.
  if (auto it = materials_.find(name); it != materials_.end()) return it->second;
  std::vector<LoadError> found;
  // The name becomes part of a file path, so it is checked before any file is touched.
  if (!AssetLibrary::SafeName(name)) {
    found.push_back({std::string(name), "", "", "not a material name"});
  } else {
    std::string file = MaterialPath(name);
    LoadError error;
    if (auto json = AssetLibrary::ReadJson(file, &error)) {
      auto material = std::make_shared<Material>();
      material->SetName(std::string(name));
      LoadContext ctx = AssetFileContext(&world_, file, found);
      ReadMaterial(*json, *material, ctx);
      // A bad file is not kept, so every field that names it reports the problem.
      if (found.empty()) {
        materials_.emplace(std::string(name), material);
        return material;
      }
    } else {
      found.push_back(error);
    }
  }
  // Appends, so problems the caller had already gathered stay.
  if (errors) errors->insert(errors->end(), found.begin(), found.end());
  return nullptr;
}

std::shared_ptr<Material> MaterialLibrary::Load(std::string_view name) {
  std::vector<LoadError> errors;
  auto material = Get(name, &errors);
  if (!material) LogErrors(errors);
  return material;
}

}  // namespace engine
