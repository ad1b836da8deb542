/*
 * Answers whether a cast passes through a collider, by pointer match in the list or by ancestry
 * under root.
 */
#include "physics/QueryIgnore.h"

#include <algorithm>

#include "core/GameObject.h"
#include "physics/Collider.h"

namespace engine {

bool QueryIgnore::Skips(const Collider& c) const {
  if (std::find(colliders.begin(), colliders.end(), &c) != colliders.end()) return true;
  return root && c.transform().IsChildOf(root->transform());
}

}  // namespace engine
