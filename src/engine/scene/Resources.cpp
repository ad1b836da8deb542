/*
 * Loads a resource's json from the current World's asset root, reading the file afresh on each
 * call. The name is checked before a path is made from it, and failures are logged here, so
 * callers need only test the result.
 */
#include "scene/Resources.h"

#include "core/Log.h"
#include "core/World.h"
#include "scene/AssetLibrary.h"

namespace engine {

std::optional<nlohmann::json> Resources::Load(std::string_view name) {
  AssetLibrary& library = AssetLibrary::Of(World::Current());
  if (!AssetLibrary::SafeName(name)) {
    Log::Errorf("Resources: '{}' is not a resource name", name);
    return std::nullopt;
  }
  LoadError error;
  auto json = AssetLibrary::ReadJson(library.ResourcePath(name), &error);
  if (!json) Log::Error(error.ToString());
  return json;
}

}  // namespace engine
