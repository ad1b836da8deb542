#pragma once
// One hit as its dealer describes it; copied into every "OnHit" notification.
#include "core/GameObject.h"
#include "core/Math.h"
#include "core/ObjectRef.h"
#include "shooter/HitType.h"

namespace shooter {

struct HitRecord {
  engine::Vector3 position{0};  // world metres, where the hit happened
  engine::Vector3 normal{0};    // surface normal at the hit; zero when the dealer has none
  float damage = 0;             // health to take away
  engine::ObjectRef<engine::GameObject> attacker;  // who dealt it; may be none
  engine::ObjectRef<engine::GameObject> target;    // who it was meant for; may be none
  HitType hitType = HitType::Pistol;
  float reactionDelay = 0;      // seconds: no new hit reaction if the last began less than this ago
};

}  // namespace shooter
