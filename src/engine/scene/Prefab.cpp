/*
 * Instantiates a template in the current World. Both overloads go through Build, which has
 * SceneLoader make the objects held, sets the pose if one was given, and releases them last.
 */
#include "scene/Prefab.h"

#include "core/Log.h"
#include "core/World.h"
#include "scene/SceneLoader.h"

namespace engine {

const std::string& Prefab::name() const {
  // The result is a reference, so an empty Prefab needs a string that outlives the call.
  static const std::string none;
  return asset_ ? asset_->name : none;
}

namespace {
GameObject* Build(const Prefab& prefab, Transform* parent, const Vector3* position, const Quaternion* rotation) {
  if (!prefab) {
    Log::Error("Instantiate: no template given");
    return nullptr;
  }
  World& world = World::Current();
  SceneLoader loader(world);
  BuildResult r = loader.BuildTemplate(*prefab.asset(), parent);
  if (!r.ok() || r.roots.empty()) {
    LogErrors(r.errors);
    return nullptr;
  }
  GameObject* root = r.roots.front();
  // The pose is set while the objects are still held, so they are already in place when released.
  if (position) root->transform().SetPosition(*position);
  if (rotation) root->transform().SetRotation(*rotation);
  world.ReleaseHeld(r.roots);
  return root;
}
}  // namespace

GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent) {
  return Build(prefab, parent, &position, &rotation);
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) { return Build(prefab, parent, nullptr, nullptr); }

}  // namespace engine
