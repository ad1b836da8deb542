#pragma once
// Builds objects from scene and template data. Everything is read and checked while the new objects
// are held inactive; a build with any error leaves nothing behind, so a scene never half-loads.
//
// Scene file:    {"objects": [OBJECT...]}
// OBJECT:        {"name", "tag", "layer", "active", "position": [x,y,z], "rotation": [ex,ey,ez] or [x,y,z,w],
//                 "scale", "components": [{"type", "enabled", "fields": {...}}], "children": [OBJECT...]}
// Instance:      {"template": "Drone", "name", "active", "position", "rotation", "scale",
//                 "overrides": [{"path": "Gun", "type": "DroneGun", "fields": {...}}], "children": [...]}
// References are object paths in the same file: from a root in a scene ("Canvas/Pause"), from the
// template's root inside a template ("Gun/Muzzle", "." for the root itself); "path#1" picks the
// second component of the field's type there.
#include <string>
#include <vector>

#include "scene/LoadError.h"
#include "scene/Prefab.h"
#include "scene/TypeRegistry.h"

namespace engine {

class World;
class GameObject;
class Transform;

struct BuildResult {
  std::vector<GameObject*> roots;  // held until released (World::ReleaseHeld)
  std::vector<LoadError> errors;
  std::vector<LoadError> warnings;
  bool ok() const { return errors.empty(); }
};

class SceneLoader {
 public:
  explicit SceneLoader(World& world, const TypeRegistry& registry = TypeRegistry::Global());

  /// Builds a scene file's objects, held inactive; on any error nothing is left.
  BuildResult BuildSceneFile(const std::string& file);
  BuildResult BuildScene(const Json& scene, const std::string& file);
  /// Builds one template instance, held inactive, under parent when given.
  BuildResult BuildTemplate(const TemplateAsset& asset, Transform* parent);

 private:
  World& world_;
  const TypeRegistry& registry_;
};

/// Logs each problem of a build as an error line.
void LogErrors(const std::vector<LoadError>& errors);

}  // namespace engine
