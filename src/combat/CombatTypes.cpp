/*
 * Makes the combat components known to the type registry by name, with their fields and the checks
 * that report bad set-ups. RegisterCombatTypes is the entry point: it registers the bullet and the
 * player hazards itself, then hands over to RegisterGunRobots and RegisterEnemyTypes. The limits
 * in the checks mirror what the components' frame steps rely on, so a change to one calls for a
 * look at the other.
 */
#include "combat/CombatTypes.h"

#include "combat/BigRobotAI.h"
#include "combat/CustomBulletController.h"
#include "combat/CustomDamageController.h"
#include "combat/DroneAI.h"
#include "combat/EnemyChecks.h"
#include "combat/EnemyTypes.h"
#include "combat/PlayerHazards.h"
#include "combat/RobotChecks.h"
#include "shooter/CharacterHealth.h"
#include "shooter/CharacterMotor.h"
#include "scene/TypeRegistry.h"

namespace combat {

namespace {

// Deadbody and DestroyEffect are registered but not checked, because the components test them
// before copying and work without them.
void RegisterGunRobots(engine::TypeRegistry& registry) {
  registry.Register<DroneAI>("DroneAI")
      .Field("Health", &DroneAI::Health)
      .Field("NextWaypointDistance", &DroneAI::NextWaypointDistance)
      .Field("Waypoints", &DroneAI::Waypoints)
      .Field("Guns", &DroneAI::Guns)
      .Field("BulletInitailizePoints", &DroneAI::BulletInitailizePoints)
      .Field("GunMuzzles", &DroneAI::GunMuzzles)
      .Field("BulletTemplate", &DroneAI::BulletTemplate)
      .Field("PlayerAttackDistance", &DroneAI::PlayerAttackDistance)
      .Field("Deadbody", &DroneAI::Deadbody)
      .Field("BulletWait", &DroneAI::BulletWait)
      .Validate([](const DroneAI& d, engine::Validator& v) {
        CheckAgent(v);
        // The drone refers to one object for each of these roles, so single references are checked
        // here, where BigRobotAI below has lists of entries.
        CheckWaypoints(v, "Waypoints", d.Waypoints.get());
        CheckSet(v, "Guns", d.Guns.get(), "the part turned toward the player");
        CheckSet(v, "BulletInitailizePoints", d.BulletInitailizePoints.get(), "the muzzle point the bullets start from");
        CheckSet(v, "GunMuzzles", d.GunMuzzles.get(), "the muzzle-flash object");
        CheckBulletTemplate(v, "BulletTemplate", d.BulletTemplate);
        CheckAtLeast(v, "NextWaypointDistance", d.NextWaypointDistance, 0, false, "m");
        // NextWaypointDistance is the reach the drone hands to PatrolStep, so it is also the value
        // checked against the patrol.
        CheckPatrolReach(v, "NextWaypointDistance", d.NextWaypointDistance);
        // The drone halts when the player is nearer than this, so at 0 it would keep closing in
        // without stopping.
        CheckAtLeast(v, "PlayerAttackDistance", d.PlayerAttackDistance, 0, false, "m");
        // The pause between shots is drawn from one to two times this value; at 0 an alerted drone
        // would fire on every frame.
        CheckAtLeast(v, "BulletWait", d.BulletWait, 0, true, "s");
        CheckEnemySurroundings(v);
      });

  registry.Register<BigRobotAI>("BigRobotAI")
      .Field("Health", &BigRobotAI::Health)
      .Field("Waypoints", &BigRobotAI::Waypoints)
      .Field("Guns", &BigRobotAI::Guns)
      .Field("BulletInitailizePoints", &BigRobotAI::BulletInitailizePoints)
      .Field("GunMuzzles", &BigRobotAI::GunMuzzles)
      .Field("BulletTemplate", &BigRobotAI::BulletTemplate)
      .Field("Deadbody", &BigRobotAI::Deadbody)
      .Field("PlayerDetectDistance", &BigRobotAI::PlayerDetectDistance)
      .Field("canShoot", &BigRobotAI::canShoot)
      .Field("GunsDestroyedCount", &BigRobotAI::GunsDestroyedCount)
      .Validate([](const BigRobotAI& r, engine::Validator& v) {
        CheckAgent(v);
        CheckWaypoints(v, "Waypoints", r.Waypoints.get());
        // The robot's reach is a constant and not a field, so a problem with it is reported under
        // Waypoints.
        CheckPatrolReach(v, "Waypoints", BigRobotAI::kWaypointReach);
        // The minimum of 2 matches the aiming loop in BigRobotAI::Update, which turns at most the
        // first two entries.
        CheckEntries(v, "Guns", r.Guns, 2, "the first two are aimed during a stand-off");
        CheckEntries(v, "BulletInitailizePoints", r.BulletInitailizePoints, 1, "one bullet per muzzle point");
        CheckEntries(v, "GunMuzzles", r.GunMuzzles, 1, "the muzzle flashes");
        CheckBulletTemplate(v, "BulletTemplate", r.BulletTemplate);
        CheckAtLeast(v, "PlayerDetectDistance", r.PlayerDetectDistance, 0, false, "m");
        // The robot is disarmed when the count reaches 2, so a start at -1 would take three
        // destroyed parts instead of two.
        if (r.GunsDestroyedCount < 0) v.Error("GunsDestroyedCount", "must be at least 0");
        CheckEnemySurroundings(v);
      });

  registry.Register<CustomDamageController>("CustomDamageController")
      .Field("Health", &CustomDamageController::Health)
      .Field("ParentRobot", &CustomDamageController::ParentRobot)
      .Field("DestroyEffect", &CustomDamageController::DestroyEffect)
      .Validate([](const CustomDamageController& c, engine::Validator& v) {
        // Without the robot, OnHit would still destroy the part but have no count to raise, so its
        // loss would not help to disarm anything.
        if (!c.ParentRobot) v.Error("ParentRobot", "needs the BigRobotAI the part belongs to");
      });
}

}  // namespace

void RegisterCombatTypes(engine::TypeRegistry& registry) {
  // No check is attached to the bullet itself; the drone and the big robot pass their templates to
  // CheckBulletTemplate instead.
  registry.Register<CustomBulletController>("CustomBulletController")
      .Field("HitEffect", &CustomBulletController::HitEffect)
      .Field("Damage", &CustomBulletController::Damage);

  registry.Register<PlayerHazards>("PlayerHazards").Validate([](const PlayerHazards&, engine::Validator& v) {
    // The hazards hurt through the character's health and hit handling; without them they would do nothing.
    if (!v.object().GetComponent<shooter::CharacterMotor>() || !v.object().GetComponent<shooter::CharacterHealth>())
      v.Error("", "belongs on a character with a CharacterMotor and a CharacterHealth");
  });

  RegisterGunRobots(registry);
  RegisterEnemyTypes(registry);
}

}  // namespace combat
