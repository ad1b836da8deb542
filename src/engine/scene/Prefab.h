#pragma once
// A template asset (a tree of objects in assets/templates) that Instantiate copies.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/Math.h"

namespace engine {

class GameObject;
class Transform;

struct TemplateAsset {
  std::string name;
  std::string file;
  nlohmann::json root;
};

class Prefab {
 public:
  Prefab() = default;
  explicit Prefab(std::shared_ptr<const TemplateAsset> asset) : asset_(std::move(asset)) {}
  explicit operator bool() const { return asset_ != nullptr; }
  const std::string& name() const;
  const TemplateAsset* asset() const { return asset_.get(); }

 private:
  std::shared_ptr<const TemplateAsset> asset_;
};

/// Copies a template into the current World, active at once; null (with an error logged) if it cannot be built.
GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
/// Copies a template at its own pose.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);

}  // namespace engine
