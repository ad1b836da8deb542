#pragma once
// Components of one kind in the order they were enabled, for the kinds where only one counts at a time
// (the view's camera, the scene's light): the one enabled last among those still active and enabled.
// Kept in a World's statics; destroyed components drop out through their references.
#include <algorithm>
#include <vector>

#include "core/ObjectRef.h"

namespace engine {

template <class T>
class EnabledStack {
 public:
  /// The current component; null when none is active and enabled.
  T* Current() const {
    for (auto it = list_.rbegin(); it != list_.rend(); ++it)
      if (T* c = it->get(); c && c->isActiveAndEnabled()) return c;
    return nullptr;
  }
  /// Puts a component on top (from its OnEnable).
  void Push(T* component) {
    Remove(component);
    list_.emplace_back(component);
  }
  /// Takes a component out (from its OnDisable), and any destroyed ones with it.
  void Remove(const T* component) {
    std::erase_if(list_, [component](const ObjectRef<T>& c) { return !c || c.get() == component; });
  }

 private:
  std::vector<ObjectRef<T>> list_;
};

}  // namespace engine
