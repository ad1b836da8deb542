#pragma once
// How a physics callback reaches the behaviours of one collider's side: those on the collider's object
// and, when it is another, on its rigidbody's object, enabled and not going, in component order.
#include "core/GameObject.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "physics/detail/Doomed.h"

namespace engine::detail {

/// Calls call(component) for each receiver of side while live() holds; live is asked before every call.
template <class Live, class Call>
void DeliverTo(Collider& side, Live&& live, Call&& call) {
  GameObject* objects[2] = {&side.gameObject(), nullptr};
  int n = 1;
  if (Rigidbody* rb = side.attachedRigidbody(); rb && &rb->gameObject() != objects[0]) objects[n++] = &rb->gameObject();
  for (int k = 0; k < n; ++k) {
    GameObject& go = *objects[k];
    if (!go.activeInHierarchy() || Doomed(go)) continue;
    // Indexed, not iterated: callbacks may add components (removals wait for the frame's end).
    const size_t count = go.components().size();
    for (size_t i = 0; i < count && i < go.components().size(); ++i) {
      Component* comp = go.components()[i].get();
      if (comp->removed() || comp->destroyRequested() || !comp->isActiveAndEnabled()) continue;
      if (!live()) return;
      call(*comp);
    }
  }
}

}  // namespace engine::detail
