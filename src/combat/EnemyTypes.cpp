/*
 * Ties the enemy classes to their registered names: each Register call names a type, most bind
 * member pointers to field names, and the enemy types attach a Validate function that reads the
 * values through those same members. The checks come partly from RobotChecks and EnemyChecks, and
 * an error carries the field's name, or an empty one when the object as a whole is at fault. The
 * seven enemy classes end their validation with CheckEnemySurroundings, which settles who reports
 * a problem of the surrounding scene.
 */
#include "combat/EnemyTypes.h"

#include <fmt/format.h>

#include "combat/BarrierDamageController.h"
#include "combat/CenteralizedEnemyController.h"
#include "combat/EnemyChecks.h"
#include "combat/GunController.h"
#include "combat/InvisibleEnemyAI.h"
#include "combat/LazerHandler.h"
#include "combat/MinesController.h"
#include "combat/RobotChecks.h"
#include "combat/RobotDeadbodyBlast.h"
#include "combat/SuicideBomberAI.h"
#include "combat/rotating.h"
#include "physics/Collider.h"
#include "presentation/Animator.h"
#include "presentation/MeshRenderer.h"
#include "scene/TypeRegistry.h"
#include "ui/Image.h"

namespace combat {

namespace {

// The name in a Field call and the one in its check are separate literals; rename both together,
// or the error points at a field that does not exist.
void RegisterInvisible(engine::TypeRegistry& registry) {
  registry.Register<InvisibleEnemyAI>("InvisibleEnemyAI")
      .Field("EnemyVisiblePoints", &InvisibleEnemyAI::EnemyVisiblePoints)
      .Field("BulletTemplate", &InvisibleEnemyAI::BulletTemplate)
      .Field("MuzzleOut", &InvisibleEnemyAI::MuzzleOut)
      .Field("VisibleAnimatorObj", &InvisibleEnemyAI::VisibleAnimatorObj)
      .Field("MainOBJ", &InvisibleEnemyAI::MainOBJ)
      .Field("BulletOutPosition", &InvisibleEnemyAI::BulletOutPosition)
      .Field("Burst", &InvisibleEnemyAI::Burst)
      .Field("PlayerDetectionRange", &InvisibleEnemyAI::PlayerDetectionRange)
      .Field("Health", &InvisibleEnemyAI::Health)
      .Field("NextBulletWait", &InvisibleEnemyAI::NextBulletWait)
      .Field("Deadbody", &InvisibleEnemyAI::Deadbody)
      .Validate([](const InvisibleEnemyAI& e, engine::Validator& v) {
        CheckChildren(v, "EnemyVisiblePoints", e.EnemyVisiblePoints.get(), 1, "the points it reappears at");
        // The parameter name is the class's own constant, so the check follows if that constant
        // changes. VisibleAnimatorObj itself must carry the Animator; one on a child does not
        // count.
        CheckAnimatorParameter(v, "VisibleAnimatorObj", e.VisibleAnimatorObj.get(), InvisibleEnemyAI::kDisapper);
        CheckSet(v, "MainOBJ", e.MainOBJ.get(), "the enemy's normal body");
        CheckSet(v, "MuzzleOut", e.MuzzleOut.get(), "the muzzle-flash object");
        CheckSet(v, "BulletOutPosition", e.BulletOutPosition.get(), "the muzzle point the bullets start from");
        CheckBulletTemplate(v, "BulletTemplate", e.BulletTemplate);
        if (e.Burst < 0) v.Error("Burst", "must be at least 0");
        CheckAtLeast(v, "NextBulletWait", e.NextBulletWait, 0, false, "s");
        CheckEnemySurroundings(v);
      });
}

void RegisterBombersAndMines(engine::TypeRegistry& registry) {
  // Registered without a Validate step, so nothing here restricts the angles. SuicideBomberAI
  // refers to this type through BallRotater.
  registry.Register<rotating>("rotating")
      .Field("xAngle", &rotating::xAngle)
      .Field("yAngle", &rotating::yAngle)
      .Field("zAngle", &rotating::zAngle)
      .Field("is_self", &rotating::is_self);

  registry.Register<SuicideBomberAI>("SuicideBomberAI")
      .Field("Health", &SuicideBomberAI::Health)
      .Field("Damage", &SuicideBomberAI::Damage)
      .Field("PlayerAttackDistance", &SuicideBomberAI::PlayerAttackDistance)
      .Field("BlastDelay", &SuicideBomberAI::BlastDelay)
      .Field("NormalColor", &SuicideBomberAI::NormalColor)
      .Field("BlastColor", &SuicideBomberAI::BlastColor)
      .Field("BlastEffect", &SuicideBomberAI::BlastEffect)
      .Field("Deadbody", &SuicideBomberAI::Deadbody)
      .Field("thisMaterial", &SuicideBomberAI::thisMaterial)
      .Field("thisRenderer", &SuicideBomberAI::thisRenderer)
      .Field("BallRotater", &SuicideBomberAI::BallRotater)
      .Field("Target", &SuicideBomberAI::Target)
      .Validate([](const SuicideBomberAI& b, engine::Validator& v) {
        CheckAgent(v);
        // The reference is tested before its object is read. The Animator has to sit on the very
        // object that carries the rotating, as it is looked up there and nowhere else.
        if (!b.BallRotater)
          v.Error("BallRotater", "needs the ball's rotating (its object carries the rolling Animator)");
        else if (!b.BallRotater->gameObject().GetComponent<engine::Animator>())
          v.Error("BallRotater", fmt::format("'{}' has no Animator for the ball's rolling", b.BallRotater->gameObject().name()));
        CheckMaterialColor(v, "thisMaterial", b.thisMaterial, SuicideBomberAI::kEmission);
        // Either source will do: a renderer set in thisRenderer, or a MeshRenderer on the bomber's
        // own object. The error comes only when both are absent.
        if (!b.thisRenderer && !v.object().GetComponent<engine::MeshRenderer>())
          v.Error("thisRenderer", "needs the MeshRenderer that blinks (none set and none on the bomber's object)");
        CheckAtLeast(v, "BlastDelay", b.BlastDelay, 0, false, "s");
        CheckEnemySurroundings(v);
      });

  registry.Register<MinesController>("MinesController")
      .Field("Health", &MinesController::Health)
      .Field("Damage", &MinesController::Damage)
      .Field("DestroyEffect", &MinesController::DestroyEffect)
      .Validate([](const MinesController&, engine::Validator& v) {
        bool trigger = false;
        // An object may carry several colliders, so the loop asks whether at least one is a
        // trigger: a solid collider beside a trigger passes, a solid one alone fails. Colliders on
        // children are not searched.
        for (const engine::Collider* c : v.object().GetComponents<engine::Collider>()) trigger = trigger || c->isTrigger;
        if (!trigger) v.Error("", "the mine's object needs a trigger collider (the player's touch sets it off)");
        CheckEnemySurroundings(v);
      });
}

void RegisterTurretsAndFurniture(engine::TypeRegistry& registry) {
  registry.Register<GunController>("GunController")
      .Field("isCentrallyControlled", &GunController::isCentrallyControlled)
      .Field("Health", &GunController::Health)
      .Field("BulletTemplate", &GunController::BulletTemplate)
      .Field("MuzzleOut", &GunController::MuzzleOut)
      .Field("BulletOutPosition", &GunController::BulletOutPosition)
      .Field("Burst", &GunController::Burst)
      .Field("NextBulletWait", &GunController::NextBulletWait)
      .Field("RandomBullet", &GunController::RandomBullet)
      .Field("Deadbody", &GunController::Deadbody)
      .Validate([](const GunController& g, engine::Validator& v) {
        CheckSet(v, "MuzzleOut", g.MuzzleOut.get(), "the muzzle-flash object");
        CheckSet(v, "BulletOutPosition", g.BulletOutPosition.get(), "the muzzle point the bullets start from");
        CheckBulletTemplate(v, "BulletTemplate", g.BulletTemplate);
        // Zero is accepted: GunController::FireBurst then shows the muzzle flash and launches no
        // bullet, as its loop never runs.
        if (g.Burst < 0) v.Error("Burst", "must be at least 0");
        CheckAtLeast(v, "NextBulletWait", g.NextBulletWait, 0, false, "s");
        CheckEnemySurroundings(v);
      });

  registry.Register<LazerHandler>("LazerHandler")
      .Field("EvenLazerGroups", &LazerHandler::EvenLazerGroups)
      .Field("OddLazerGroups", &LazerHandler::OddLazerGroups)
      .Validate([](const LazerHandler& l, engine::Validator& v) {
        // Each index valid in the even list must be valid in the odd one too. Two even groups with
        // three odd ones pass; three with two fail.
        if (l.OddLazerGroups.size() < l.EvenLazerGroups.size())
          v.Error("OddLazerGroups", fmt::format("has {} entries; needs at least as many as EvenLazerGroups ({})",
                                                l.OddLazerGroups.size(), l.EvenLazerGroups.size()));
        CheckEntries(v, "EvenLazerGroups", l.EvenLazerGroups, 0, "");
        CheckEntries(v, "OddLazerGroups", l.OddLazerGroups, 0, "");
        CheckEnemySurroundings(v);
      });

  registry.Register<BarrierDamageController>("BarrierDamageController")
      .Field("Health", &BarrierDamageController::Health)
      .Field("ObjectsDestroy", &BarrierDamageController::ObjectsDestroy)
      .Field("BreakEffect", &BarrierDamageController::BreakEffect)
      .Field("EffectInitializePoints", &BarrierDamageController::EffectInitializePoints)
      .Validate([](const BarrierDamageController& b, engine::Validator& v) {
        // The 3 here and the 3 below go together: three pieces that break off, each with its
        // effect point. CheckBodies leaves entries after the third untested, so a change in the
        // number of pieces means changing both calls.
        CheckBodies(v, "ObjectsDestroy", b.ObjectsDestroy, 3);
        CheckChildren(v, "EffectInitializePoints", b.EffectInitializePoints.get(), 3, "where the three pieces' effects appear");
        // Removal takes the parent away, so a barrier placed at the top of the hierarchy fails the
        // check.
        if (!v.object().transform().parent())
          v.Error("", "the barrier needs a parent object (the whole barrier, removed once it is destroyed)");
        CheckAtLeast(v, "Health", b.Health, 0, true, "(the break bands are fractions of it)");
        CheckEnemySurroundings(v);
      });

  // No fields and no check: the class is registered by name alone.
  registry.Register<RobotDeadbodyBlast>("RobotDeadbodyBlast");

  registry.Register<CenteralizedEnemyController>("CenteralizedEnemyController")
      .Field("HealthBar", &CenteralizedEnemyController::HealthBar)
      .Field("Health", &CenteralizedEnemyController::Health)
      .Field("PlayerDetectionRange", &CenteralizedEnemyController::PlayerDetectionRange)
      .Field("Deadbody", &CenteralizedEnemyController::Deadbody)
      .Field("Guns", &CenteralizedEnemyController::Guns)
      .Validate([](const CenteralizedEnemyController& c, engine::Validator& v) {
        // Tested in this order because the image's type can be read only through a set reference.
        if (!c.HealthBar)
          v.Error("HealthBar", "needs the filled Image that shows the health left");
        else if (c.HealthBar->type != engine::ImageType::Filled)
          v.Error("HealthBar", fmt::format("the Image of '{}' must be of type Filled (its fill amount shows the health)",
                                           c.HealthBar->gameObject().name()));
        // Required here, whereas a gun may go without: GunController::Die skips a null Deadbody,
        // and the gun's check does not test the field.
        if (!c.Deadbody) v.Error("Deadbody", "needs the dead-body template left where it is destroyed");
        CheckAtLeast(v, "Health", c.Health, 0, true, "(the bar shows a fraction of it)");
        CheckEnemySurroundings(v);
      });
}

}  // namespace

// A new type registered from this file must be added to one of the three helpers; if its check
// calls CheckEnemySurroundings, IsEnemy in EnemyChecks.cpp must list it as well.
void RegisterEnemyTypes(engine::TypeRegistry& registry) {
  RegisterInvisible(registry);
  RegisterBombersAndMines(registry);
  RegisterTurretsAndFurniture(registry);
}

}  // namespace combat
