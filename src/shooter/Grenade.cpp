/*
 * Waits out the fuse in a coroutine started by Start, then strikes what the blast reaches, leaves
 * the effect and destroys the grenade. Explode may also be called earlier; exploded_ lets one
 * blast through.
 */
#include "shooter/Grenade.h"

#include <algorithm>
#include <vector>

#include "core/GameObject.h"
#include "core/World.h"
#include "physics/Collider.h"
#include "physics/PhysicsWorld.h"
#include "shooter/HitReceiver.h"

namespace shooter {

void Grenade::Start() { StartCoroutine(Countdown()); }

engine::Routine Grenade::Countdown() {
  co_await engine::WaitSeconds(Fuse);
  Explode();
}

void Grenade::Explode() {
  if (exploded_) return;
  // Set before the hits go out, since a receiver could call Explode again.
  exploded_ = true;
  engine::Vector3 centre = transform().position();
  engine::Quaternion rotation = transform().rotation();
  engine::GameObject* thrower = thrower_.get();
  // One hit per struck object, however many of its colliders the blast reaches; trigger volumes take none.
  std::vector<engine::ObjectRef<engine::GameObject>> struck;
  for (engine::Collider* c : engine::PhysicsWorld::Of(world()).OverlapSphere(centre, Radius, engine::Layers::kAll, false)) {
    engine::GameObject& go = c->gameObject();
    if (go.transform().IsChildOf(transform())) continue;
    // Spares the thrower's child objects along with the thrower itself.
    if (thrower && go.transform().IsChildOf(thrower->transform())) continue;
    if (std::find(struck.begin(), struck.end(), &go) == struck.end()) struck.emplace_back(&go);
  }
  HitRecord record;
  record.position = centre;
  record.damage = Damage;
  record.attacker = thrower;
  record.hitType = HitType::Explosion;
  // Hits are sent after the search is finished because a receiver may remove other objects;
  // SendHit skips a target that has become null. Damage does not fall with distance.
  for (auto& target : struck) {
    record.target = target;
    SendHit(target.get(), record);
  }
  if (BlastEffect) engine::Instantiate(BlastEffect, centre, rotation);
  world().Destroy(&gameObject());
}

}  // namespace shooter
