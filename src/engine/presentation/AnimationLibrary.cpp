/*
 * Loads named JSON assets under the World's asset root and hands out shared, read-only copies.
 * Clip and Controller both go through Get, which differs for them only in the cache, the folder
 * and the reader. Failures come back as null with the problems appended to the caller's list.
 */
#include "presentation/AnimationLibrary.h"

#include "core/World.h"
#include "presentation/NamedAsset.h"
#include "scene/AssetLibrary.h"

namespace engine {

AnimationLibrary& AnimationLibrary::Of(World& world) { return world.System<AnimationLibrary>(); }

template <class T, class ReadFn>
std::shared_ptr<const T> AnimationLibrary::Get(std::map<std::string, std::shared_ptr<const T>, std::less<>>& cache,
                                               const char* folder, std::string_view name,
                                               std::vector<LoadError>* errors, ReadFn read) {
  // A hit returns the same instance as before and leaves errors untouched; the file is not looked
  // at again.
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::vector<LoadError> found;
  // The name becomes part of a file path, so it is checked before the path is put together.
  if (!AssetLibrary::SafeName(name)) {
    found.push_back({std::string(name), "", "", std::string("not a name in ") + folder});
  } else {
    std::string file = world_.assetRoot() + "/" + folder + "/" + std::string(name) + ".json";
    LoadError error;
    if (auto json = AssetLibrary::ReadJson(file, &error)) {
      auto asset = std::make_shared<T>();
      // Set before reading, so a clip file's own "name" key replaces it; the cache still goes by
      // the requested name.
      asset->name = std::string(name);
      LoadContext ctx = AssetFileContext(&world_, file, found);
      // A bad file is not kept, so every field that names it reports the problem.
      if (read(*json, *asset, ctx)) {
        cache.emplace(std::string(name), asset);
        return asset;
      }
    } else {
      found.push_back(error);
    }
  }
  if (errors) errors->insert(errors->end(), found.begin(), found.end());
  return nullptr;
}

std::shared_ptr<const AnimationClip> AnimationLibrary::Clip(std::string_view name, std::vector<LoadError>* errors) {
  return Get(clips_, "animations", name, errors, ReadAnimationClip);
}

std::shared_ptr<const AnimatorController> AnimationLibrary::Controller(std::string_view name,
                                                                       std::vector<LoadError>* errors) {
  return Get(controllers_, "animators", name, errors, ReadAnimatorController);
}

}  // namespace engine
