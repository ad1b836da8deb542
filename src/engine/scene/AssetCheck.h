#pragma once
// Validates every scene, template and resource under an asset folder without running any game code.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "scene/LoadError.h"

namespace engine {

struct CheckReport {
  std::vector<LoadError> errors;
  std::vector<LoadError> warnings;
  int filesChecked = 0;
};

using ResourceCheck = std::function<void(const nlohmann::json& resource, const std::string& file,
                                         std::vector<LoadError>& errors, std::vector<LoadError>& warnings)>;
/// Adds a check for the resource of that name (run by CheckAssets).
void AddResourceCheck(const std::string& name, ResourceCheck check);
/// Adds a check for the json file at that path below the asset folder ("sprites/sprites.json"), run by
/// CheckAssets when the file exists.
void AddFileCheck(const std::string& relativePath, ResourceCheck check);

class World;
class GameObject;
using SceneCheck = std::function<void(World& world, const std::vector<GameObject*>& roots, const std::string& file,
                                      std::vector<LoadError>& errors, std::vector<LoadError>& warnings)>;
/// Adds a check of every scene that builds without errors, given its objects as built (held, not
/// started) in the scratch World that built them.
void AddSceneCheck(SceneCheck check);

/// Loads each file of assetRoot in a scratch World of its own and gathers every problem.
CheckReport CheckAssets(const std::string& assetRoot);

}  // namespace engine
