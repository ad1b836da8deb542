/*
 * Gathers the enemies the bot can shoot at, ranks them and picks one to aim at by casting physics
 * rays. FindTargets collects candidates from the component tree and passes them to Refresh, which
 * drops the dead, recomputes aim points and ranks, and sorts; between full searches Refresh alone
 * keeps the list current. PickInSight tries targets in list order and stops early, so it depends
 * on that sorting. Its rays go through Sighted, which asks TargetOwning whether the struck object
 * belongs to a listed target. The pointers handed back point into the caller's vector and go stale
 * once it is refreshed or replaced.
 */
#include "app/autoplay/BotTargets.h"

#include <algorithm>

#include "combat/BigRobotAI.h"
#include "combat/CenteralizedEnemyController.h"
#include "combat/CustomDamageController.h"
#include "combat/DroneAI.h"
#include "combat/GunController.h"
#include "combat/InvisibleEnemyAI.h"
#include "combat/MinesController.h"
#include "combat/SuicideBomberAI.h"
#include "core/World.h"
#include "physics/Collider.h"
#include "physics/PhysicsWorld.h"
#include "shooter/CharacterMotor.h"

namespace app {

namespace {

// The shape's centre is local to the collider, so TransformPoint is needed to bring it into world
// space. Disabled colliders and triggers are passed over; an object left with none is aimed at by
// its transform position.
engine::Vector3 AimPointOf(const engine::GameObject& go) {
  for (const engine::Collider* c : go.GetComponents<engine::Collider>())
    if (c->enabled() && !c->isTrigger) return c->transform().TransformPoint(c->shape().center);
  return go.transform().position();
}

}  // namespace

const char* KindName(BotTarget::Kind kind) {
  switch (kind) {
    case BotTarget::Kind::Drone: return "drone";
    case BotTarget::Kind::BigRobot: return "big robot";
    case BotTarget::Kind::Character: return "character";
    case BotTarget::Kind::GunPart: return "gun part";
    case BotTarget::Kind::Gunner: return "invisible gunner";
    case BotTarget::Kind::Bomber: return "suicide bomber";
    case BotTarget::Kind::Mine: return "mine";
    case BotTarget::Kind::Turret: return "turret";
    case BotTarget::Kind::Controller: return "central controller";
  }
  // The switch has no default, so a compiler's missing-case warning can point out a kind that was
  // added without a name. This line is reached only by a value outside the enum.
  return "enemy";
}

// The static casts are sound only while kind matches the real type of behaviour, a pairing made by
// add in FindTargets. A new kind therefore needs a case here as well as a type match there;
// without the case it counts as dead and Refresh drops it.
bool Alive(const BotTarget& t) {
  engine::Component* c = t.behaviour.get();
  if (!c || !c->isActiveAndEnabled()) return false;
  switch (t.kind) {
    case BotTarget::Kind::Drone: return !static_cast<combat::DroneAI*>(c)->dead();
    case BotTarget::Kind::BigRobot: return !static_cast<combat::BigRobotAI*>(c)->dead();
    // A kit character counts as an enemy only while the kit would report its death as one.
    case BotTarget::Kind::Character:
      return static_cast<shooter::CharacterMotor*>(c)->isAlive() && c->gameObject().CompareTag("Enemy");
    case BotTarget::Kind::GunPart: {
      // A part without the tag dies unseen and a part of a dead robot goes with it: neither is worth a shot.
      auto* part = static_cast<combat::CustomDamageController*>(c);
      const combat::BigRobotAI* robot = part->ParentRobot.get();
      // A part with no ParentRobot fails here too, so the targets left after a Refresh include no
      // gun part without a living robot.
      return !part->dead() && c->gameObject().CompareTag("Enemy") && robot && !robot->dead();
    }
    case BotTarget::Kind::Gunner: return !static_cast<combat::InvisibleEnemyAI*>(c)->dead();
    // Once it has gone off a shot changes nothing.
    case BotTarget::Kind::Bomber: {
      auto* bomber = static_cast<combat::SuicideBomberAI*>(c);
      return !bomber->dead() && !bomber->detonated();
    }
    case BotTarget::Kind::Mine: return !static_cast<combat::MinesController*>(c)->spent();
    case BotTarget::Kind::Turret: return !static_cast<combat::GunController*>(c)->dead();
    case BotTarget::Kind::Controller: return !static_cast<combat::CenteralizedEnemyController*>(c)->dead();
  }
  return false;
}

// The dead are erased before the loop because it dereferences each target's object. Erasing and
// sorting both move entries, so indices and pointers into the list taken before this call no
// longer name the same target.
void Refresh(std::vector<BotTarget>& targets, const engine::GameObject& player) {
  const engine::Vector3 from = player.transform().position();
  std::erase_if(targets, [](const BotTarget& t) { return !Alive(t); });
  for (BotTarget& t : targets) {
    t.aimPoint = AimPointOf(*t.object);
    t.distance = engine::math::Distance(from, t.aimPoint);
    // A bomber 20 m away ranks 5 and comes before a drone at 8 m; a mine at 3 m ranks 1003 and
    // falls behind both. A bomber closer than 15 m gets a negative rank, which sorts correctly.
    t.rank = t.distance - (t.kind == BotTarget::Kind::Bomber ? kBomberFirst : 0) + (t.kind == BotTarget::Kind::Mine ? kMineLast : 0);
  }
  // Stability keeps targets of equal rank in their former order, so ties do not reshuffle from one
  // tick to the next.
  std::stable_sort(targets.begin(), targets.end(), [](const BotTarget& a, const BotTarget& b) { return a.rank < b.rank; });
}

// The array of lists is sized from Controller, the last kind (8, hence nine lists). A kind added
// after it in the enum would index past the end unless the size is changed too.
std::vector<BotTarget> FindTargets(engine::World& world, const engine::GameObject& player, const engine::GameObject* within) {
  // One walk over the level's components, sorted into the kinds in the order the kinds are listed and
  // each kind in the order of the walk, as a walk per kind would find them.
  std::vector<BotTarget> byKind[size_t(BotTarget::Kind::Controller) + 1];
  // The player has to be left out by identity, since its own CharacterMotor matches the Character
  // kind. Nothing is checked for life here; the Refresh at the end does that.
  auto add = [&](BotTarget::Kind kind, engine::Component& behaviour, engine::GameObject* robot) {
    engine::GameObject& go = behaviour.gameObject();
    if (&go == &player) return;
    BotTarget t;
    t.kind = kind;
    t.object = &go;
    t.robot = robot;
    t.behaviour = &behaviour;
    byKind[size_t(kind)].push_back(t);
  };
  const std::vector<engine::Component*> all =
      within ? within->GetComponentsInChildren<engine::Component>() : world.FindObjectsOfType<engine::Component>();
  // The tests are independent, and an object carrying two enemy behaviours gets two entries with
  // the same object. TargetOwning then answers with whichever stands first in the list.
  for (engine::Component* c : all) {
    if (auto* d = engine::TypeMatch<combat::DroneAI>(c)) add(BotTarget::Kind::Drone, *d, nullptr);
    if (auto* r = engine::TypeMatch<combat::BigRobotAI>(c)) add(BotTarget::Kind::BigRobot, *r, nullptr);
    if (auto* m = engine::TypeMatch<shooter::CharacterMotor>(c)) add(BotTarget::Kind::Character, *m, nullptr);
    if (auto* part = engine::TypeMatch<combat::CustomDamageController>(c)) {
      // The robot's object is kept so that the sight functions can match a part to its body.
      combat::BigRobotAI* robot = part->ParentRobot.get();
      add(BotTarget::Kind::GunPart, *part, robot ? &robot->gameObject() : nullptr);
    }
    if (auto* e = engine::TypeMatch<combat::InvisibleEnemyAI>(c)) add(BotTarget::Kind::Gunner, *e, nullptr);
    if (auto* b = engine::TypeMatch<combat::SuicideBomberAI>(c)) add(BotTarget::Kind::Bomber, *b, nullptr);
    if (auto* m = engine::TypeMatch<combat::MinesController>(c)) add(BotTarget::Kind::Mine, *m, nullptr);
    if (auto* g = engine::TypeMatch<combat::GunController>(c)) add(BotTarget::Kind::Turret, *g, nullptr);
    if (auto* k = engine::TypeMatch<combat::CenteralizedEnemyController>(c)) add(BotTarget::Kind::Controller, *k, nullptr);
  }
  std::vector<BotTarget> out;
  for (const auto& kind : byKind) out.insert(out.end(), kind.begin(), kind.end());
  Refresh(out, player);
  return out;
}

namespace {

bool Sighted(const std::vector<BotTarget>& targets, const BotTarget& t, engine::PhysicsWorld& physics, engine::Vector3 eye,
             const engine::GameObject& player) {
  const engine::Vector3 toward = t.aimPoint - eye;
  const float length = glm::length(toward);
  // With the eye practically on the aim point the ray would have no usable direction.
  if (!t.object || length < 1e-3f) return false;
  // The ray runs a metre past the aim point, 11 m for one 10 m away, so a surface slightly behind
  // that point still counts. Meeting nothing at all means not in sight.
  auto hit = physics.Raycast(eye, toward, length + 1.0f, engine::Layers::kDefaultRaycast, true, engine::QueryIgnore(&player));
  // A shot at it that meets another enemy first (a gun part in front of its robot) still does good.
  return hit && TargetOwning(targets, hit->collider->gameObject()) != nullptr;
}

}  // namespace

void MarkSight(std::vector<BotTarget>& targets, engine::World& world, engine::Vector3 eye, const engine::GameObject& player) {
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(world);
  for (BotTarget& t : targets) t.inSight = Sighted(targets, t, physics, eye, player);
}

const BotTarget* PickInSight(std::vector<BotTarget>& targets, engine::World& world, engine::Vector3 eye,
                             const engine::GameObject& player) {
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(world);
  // The loop below may return before reaching the later targets, which would otherwise keep their
  // flags from an earlier tick.
  for (BotTarget& t : targets) t.inSight = false;
  for (BotTarget& t : targets) {
    // The assignment inside the condition is intended: it records the result on the target and
    // tests it at once.
    if (!(t.inSight = Sighted(targets, t, physics, eye, player))) continue;
    if (t.kind != BotTarget::Kind::GunPart) return &t;
    // A gun part gives way to its robot's body when that is in sight too.
    for (BotTarget& body : targets)
      if (body.kind == BotTarget::Kind::BigRobot && body.object == t.robot.get()) {
        // The part can rank ahead of its robot, say 9 against 10, in which case the body has not
        // been tried yet and needs its own ray.
        body.inSight = Sighted(targets, body, physics, eye, player);
        return body.inSight ? &body : &t;
      }
    return &t;
  }
  return nullptr;
}

// Reads the inSight flags as they stand, so MarkSight must have run on the same list. It compares
// ranks itself and needs no sorted list; on equal ranks the earlier entry wins.
const BotTarget* NearestInSight(const std::vector<BotTarget>& targets) {
  auto bodyInSight = [&](const BotTarget& part) {
    for (const BotTarget& t : targets)
      if (t.kind == BotTarget::Kind::BigRobot && t.object == part.robot.get()) return t.inSight;
    // The robot is not in the list, so its part stays eligible.
    return false;
  };
  const BotTarget* best = nullptr;
  for (const BotTarget& t : targets) {
    if (!t.inSight || !t.object) continue;
    if (t.kind == BotTarget::Kind::GunPart && bodyInSight(t)) continue;
    if (!best || t.rank < best->rank) best = &t;
  }
  return best;
}

// Climbs from the struck object towards the root, so a hit on a child collider is credited to the
// enemy above it. At each level the target list is consulted before the damage controller: a live
// gun part is returned as itself, while an unlisted one ends the climb before its robot is
// reached.
const BotTarget* TargetOwning(const std::vector<BotTarget>& targets, const engine::GameObject& struck) {
  for (const engine::Transform* at = &struck.transform(); at; at = at->parent()) {
    const engine::GameObject& go = at->gameObject();
    for (const BotTarget& t : targets)
      if (t.object.get() == &go) return &t;
    // Shots at a spent gun part stop there: the robot behind it takes nothing.
    if (go.GetComponent<combat::CustomDamageController>()) return nullptr;
  }
  return nullptr;
}

}  // namespace app

namespace app {

// AutoplayBot::Walk filters by this before choosing the nearest, so with nothing but mines left
// and no checkpoint on, it gives no movement.
bool WorthApproaching(const BotTarget& target) { return target.kind != BotTarget::Kind::Mine; }

}  // namespace app
