#pragma once
// Colliders a ray or sphere cast passes through: a set of colliders and/or everything under one root
// object (a shooter's own body and gun).
#include <initializer_list>
#include <utility>
#include <vector>

namespace engine {

class Collider;
class GameObject;

struct QueryIgnore {
  QueryIgnore() = default;
  QueryIgnore(const GameObject& under) : root(&under) {}
  QueryIgnore(const GameObject* under) : root(under) {}
  QueryIgnore(std::initializer_list<const Collider*> list) : colliders(list) {}
  QueryIgnore(std::vector<const Collider*> list) : colliders(std::move(list)) {}

  std::vector<const Collider*> colliders;
  const GameObject* root = nullptr;  // colliders on this object or below it are skipped

  /// True when the collider is to be skipped.
  bool Skips(const Collider& c) const;
};

}  // namespace engine
