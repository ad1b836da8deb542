#pragma once
// How a physics callback reaches the behaviours of one collider's side: those on the collider's object
// and, when it is another, on its rigidbody's object, enabled and not going, in component order.
#include "core/GameObject.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "physics/detail/BodyStore.h"
#include "physics/detail/Doomed.h"
#include "physics/detail/PhysicsObject.h"

namespace engine::detail {

/// The rigidbody carrying a collider, as Collider::attachedRigidbody() says, read from its body when it
/// has one (the common case here) without finding the physics world again.
inline Rigidbody* Carrier(const BodyStore& bodies, const Collider& c) {
  // A swept shot's collider has no body: straight to the hierarchy.
  if (const BodyHandle h = c.physicsLink().body)
    if (const PhysicsObject* o = bodies.Find(h)) return o->rigidbody;
  return c.attachedRigidbody();
}

/// Calls call(component) for each receiver of side while live() holds; live is asked before every call.
/// carrier: Carrier(side).
template <class Live, class Call>
void DeliverTo(Collider& side, Rigidbody* carrier, Live&& live, Call&& call) {
  GameObject* objects[2] = {&side.gameObject(), nullptr};
  int n = 1;
  if (carrier && &carrier->gameObject() != objects[0]) objects[n++] = &carrier->gameObject();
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
