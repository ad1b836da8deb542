#pragma once
// Whether an object is going: its removal (or a parent's) was asked, or it is gone already.
#include "core/GameObject.h"

namespace engine::detail {

inline bool Doomed(const GameObject& go) {
  for (const Transform* t = &go.transform(); t; t = t->parent()) {
    const GameObject& g = t->gameObject();
    if (g.destroyRequested() || g.removed()) return true;
  }
  return false;
}

}  // namespace engine::detail
