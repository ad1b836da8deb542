/*
 * Ties the level's component classes to the names under which their fields and methods can be
 * reached, and attaches load-time checks to many of them. The one public function passes the
 * registry to four helpers, and each helper chains fields, methods and a check onto what Register
 * returns. A check gets the component as const together with a Validator, so it reports problems
 * and repairs nothing. Some checks test a reference held in a field; others ask the component's
 * own object for the part it needs. The cut-scene check goes further and flies the path in advance
 * to see whether it ends.
 */
#include "level/LevelTypes.h"

#include <fmt/format.h>

#include "core/GameObject.h"
#include "level/CheckpointActionsController.h"
#include "level/CustomCharacterController.h"
#include "level/CutSceneFlight.h"
#include "level/CutSceneManager.h"
#include "level/GameManager.h"
#include "level/GameManagerChecks.h"
#include "level/GateController.h"
#include "level/LookAtObjectCOntroller.h"
#include "level/ObjectivePanelController.h"
#include "level/RangeDetectorController.h"
#include "level/SoundController.h"
#include "level/SoundsHandler.h"
#include "level/StreetLightsCOntroller.h"
#include "level/waterTitlingeffect.h"
#include "navigation/NavMeshAgent.h"
#include "physics/Collider.h"
#include "presentation/Animator.h"
#include "presentation/AudioSource.h"
#include "presentation/Material.h"
#include "presentation/Renderer.h"
#include "scene/TypeRegistry.h"
#include "shooter/AmmoDisplay.h"
#include "shooter/HealthBar.h"
#include "shooter/ThirdPersonCamera.h"
#include "ui/Image.h"
#include "ui/Text.h"
#include "ui/Toggle.h"

namespace level {

using engine::Validator;

namespace {

// A flight that never takes its last point leaves the player's camera off for the rest of the level.
void WarnOfEndlessFlight(const CutSceneManager& c, engine::Validator& v) {
  // Waypoints is dereferenced without a test, so the caller must have ruled out null. It must also
  // have at least one child, because the closing message names one.
  const engine::Transform& path = c.Waypoints->transform();
  // The walk starts at the path object itself and climbs to the root, so it catches the flying
  // object being used as its own path as well as any deeper nesting below it.
  for (const engine::Transform* t = &path; t; t = t->parent())
    if (t == &c.transform()) {
      // Stops here because the simulation below works on fixed point positions. For points that
      // travel with the flying object its result would mean nothing.
      v.Warning("Waypoints", "the path points are children of the flying object, so they move with it");
      return;
    }
  // World poses are copied in child order, so an index into this list is also a child index of the
  // path. The last message relies on that when it turns the simulated pointer back into an object
  // name.
  std::vector<FlightPose> points;
  for (int i = 0; i < path.childCount(); ++i) points.push_back({path.GetChild(i)->position(), path.GetChild(i)->rotation()});
  // 60 frames times 60 seconds gives 3600 simulated frames, which bounds the work at load even
  // when the flight would circle a point forever.
  constexpr int kMinute = 60 * 60;  // frames at 60 per second
  // Runs on copies of the start pose and the points, so the scene's own transforms stay where they
  // are while the data is being checked.
  const FlightOutcome out = FlyAhead({c.transform().position(), c.transform().rotation()}, points, c.Speed, kMinute);
  // A set frame count means the last point was taken within the limit, and there is nothing to
  // report.
  if (out.frames) return;
  // Names the point the flight was still heading for and the closest distance it got to it, beside
  // the reach it had to come within. The two numbers show whether the speed or the point's
  // position needs adjusting.
  v.Warning("Waypoints", fmt::format("a flight that never ends: within a minute it comes no closer than {:.2f} m to path "
                                     "point '{}' (it must pass within {} m), so the player's camera stays off",
                                     out.nearest, path.GetChild(out.pointer)->gameObject().name(), kFlightReach));
}

// Reports a part missing from the component's object under the given field name. Callers pass a
// GetComponent result directly as present, where a null pointer converts to false.
void NeedsOnObject(Validator& v, const char* field, bool present, const char* what) {
  if (!present) v.Error(field, fmt::format("the object needs {}", what));
}

// A collider that is not a trigger does not count, so an object with only solid colliders fails
// the check. All colliders are looked through because an object may carry a solid one beside its
// trigger.
bool HasTrigger(const engine::GameObject& go) {
  for (const engine::Collider* c : go.GetComponents<engine::Collider>())
    if (c->isTrigger) return true;
  return false;
}

// The strings are the contract with data that refers to these members by name, odd spellings
// included. Renaming a member in C++ is harmless as long as its string stays the same.
void RegisterManager(engine::TypeRegistry& registry) {
  registry.Register<GameManager>("GameManager")
      .Field("Levels", &GameManager::Levels)
      .Field("PlayerPosition", &GameManager::PlayerPosition)
      .Field("LevelWayoints", &GameManager::LevelWayoints)
      .Field("LevelEnvironments", &GameManager::LevelEnvironments)
      .Field("RainEffect", &GameManager::RainEffect)
      .Field("AlertEffectImage", &GameManager::AlertEffectImage)
      .Field("ObjTexts", &GameManager::ObjTexts)
      .Field("LevelTimeForStar3", &GameManager::LevelTimeForStar3)
      .Field("Players", &GameManager::Players)
      .Field("PlayerCamera", &GameManager::PlayerCamera)
      .Field("PlayerHealthBar", &GameManager::PlayerHealthBar)
      .Field("PlayerGunAmmo", &GameManager::PlayerGunAmmo)
      .Field("currentPlayer", &GameManager::currentPlayer)
      .Field("TotalEnemies", &GameManager::TotalEnemies)
      .Field("enemyCount", &GameManager::enemyCount)
      .Field("waypointsPointer", &GameManager::waypointsPointer)
      .Field("gameplayTime", &GameManager::gameplayTime)
      .Field("thisSources", &GameManager::thisSources)
      .Field("SectorClear", &GameManager::SectorClear)
      .Field("inPositionClip", &GameManager::inPositionClip)
      .Field("Click", &GameManager::Click)
      .Field("MissionCompleteClip", &GameManager::MissionCompleteClip)
      .Field("MissionCompFailBGClip", &GameManager::MissionCompFailBGClip)
      .Field("MissionCompleteStartTag", &GameManager::MissionCompleteStartTag)
      .Field("MissionCompPanel", &GameManager::MissionCompPanel)
      .Field("MissionFailStartTag", &GameManager::MissionFailStartTag)
      .Field("MissionFailPanel", &GameManager::MissionFailPanel)
      .Field("Stars", &GameManager::Stars)
      .Field("ObjectiveToggles", &GameManager::ObjectiveToggles)
      .Field("RewardTexts", &GameManager::RewardTexts)
      .Field("TotalReward", &GameManager::TotalReward)
      .Field("GunWarningTextObj", &GameManager::GunWarningTextObj)
      .Field("rewardedBtn2X", &GameManager::rewardedBtn2X)
      .Field("PausePanel", &GameManager::PausePanel)
      .Field("RateUsPanel", &GameManager::RateUsPanel)
      .Field("AmmoAddonPanel", &GameManager::AmmoAddonPanel)
      .Field("GrenadeAddonPanel", &GameManager::GrenadeAddonPanel)
      .Field("HealthAddonPanel", &GameManager::HealthAddonPanel)
      .Field("AutoShootToggle", &GameManager::AutoShootToggle)
      .Field("GrenadeRewarded", &GameManager::GrenadeRewarded)
      .Field("HealthRewarded", &GameManager::HealthRewarded)
      .Field("AmmoRefillRewarded", &GameManager::AmmoRefillRewarded)
      .Field("GrenadeBtn", &GameManager::GrenadeBtn)
      .Field("HealthKitBtn", &GameManager::HealthKitBtn)
      .Field("AmmoRefillBtn", &GameManager::AmmoRefillBtn)
      .Field("GrenadeCountText", &GameManager::GrenadeCountText)
      .Field("HealthKitCountText", &GameManager::HealthKitCountText)
      .Field("AmmoRefillText", &GameManager::AmmoRefillText)
      .Field("MessageText", &GameManager::MessageText)
      .Field("option", &GameManager::option)
      .Method("CountDeadEnemies", &GameManager::CountDeadEnemies)
      .Method("EnemyKillEffect", &GameManager::EnemyKillEffect)
      .Method("UpdateWaypoints", &GameManager::UpdateWaypoints)
      .Method("PlayInPositionClip", &GameManager::PlayInPositionClip)
      .Method("LevelComplete", &GameManager::LevelComplete)
      .Method("LevelFail", &GameManager::LevelFail)
      .Method("BtnAction", &GameManager::BtnAction)
      .Method("AddonPanelBtnActions", &GameManager::AddonPanelBtnActions)
      .Method("Grenade", &GameManager::Grenade)
      .Method("ReFillHealth", &GameManager::ReFillHealth)
      .Method("ReFillAmmo", &GameManager::ReFillAmmo)
      .Method("ShowRewarded", &GameManager::ShowRewarded)
      .Method("onRewardedVideoCompleted", &GameManager::onRewardedVideoCompleted)
      .Method("ShootToggle", &GameManager::ShootToggle)
      .Method("ClickEffect", &GameManager::ClickEffect)
      .Method("UpdateAdons", &GameManager::UpdateAdons)
      .Method("ChechShootToggle", &GameManager::ChechShootToggle)
      .Validate(CheckGameManager);
}

// The methods listed here can be bound by name, which is how a control such as the panel's OK
// button reaches its handler without code that connects the two.
void RegisterPresentation(engine::TypeRegistry& registry) {
  registry.Register<ObjectivePanelController>("ObjectivePanelController")
      .Field("ObjectivePanel", &ObjectivePanelController::ObjectivePanel)
      .Field("ObjText", &ObjectivePanelController::ObjText)
      .Field("OkBtn", &ObjectivePanelController::OkBtn)
      .Field("thisSource", &ObjectivePanelController::thisSource)
      .Field("inPositionClip", &ObjectivePanelController::inPositionClip)
      .Method("ShowObjectivePanel", &ObjectivePanelController::ShowObjectivePanel)
      .Method("OK", &ObjectivePanelController::OK)
      .Validate([](const ObjectivePanelController& p, Validator& v) {
        // Without these three the panel could not be shown, filled or dismissed, and the game
        // stays frozen until OK is called. The sound source and clip are not checked here.
        if (!p.ObjectivePanel) v.Error("ObjectivePanel", "needs the panel");
        if (!p.ObjText) v.Error("ObjText", "needs the text the objective is typed into");
        if (!p.OkBtn) v.Error("OkBtn", "needs the OK control");
      });

  registry.Register<CutSceneManager>("CutSceneManager")
      .Field("Waypoints", &CutSceneManager::Waypoints)
      .Field("Speed", &CutSceneManager::Speed)
      .Field("pointer", &CutSceneManager::pointer)
      .Field("distance", &CutSceneManager::distance)
      .Validate([](const CutSceneManager& c, Validator& v) {
        // Null is tested before the child count, since counting needs the object. An empty path
        // gets its own message with the object's name, so the two mistakes can be told apart.
        if (!c.Waypoints)
          v.Error("Waypoints", "needs the object whose children are the path points");
        else if (c.Waypoints->transform().childCount() == 0)
          v.Error("Waypoints", fmt::format("'{}' has no children; a flight needs at least one path point",
                                           c.Waypoints->name()));
        if (c.pointer < 0) v.Error("pointer", "must be at least 0");
        // Repeats both conditions because the errors above only report and do not leave the check.
        // Without them a missing path would be dereferenced in the flight simulation.
        if (c.Waypoints && c.Waypoints->transform().childCount() > 0) WarnOfEndlessFlight(c, v);
      });
}

// Components that react to the player entering a volume, plus the door clips that the gates copy.
// Three of the four checks insist on a trigger collider, as no enter event would come without one.
void RegisterTriggers(engine::TypeRegistry& registry) {
  registry.Register<CheckpointActionsController>("CheckpointActionsController")
      .Field("EnemyCountToKill", &CheckpointActionsController::EnemyCountToKill)
      .Field("EnemiesToSpawn", &CheckpointActionsController::EnemiesToSpawn)
      .Field("UpdateWaypoint", &CheckpointActionsController::UpdateWaypoint)
      .Field("isCutscene", &CheckpointActionsController::isCutscene)
      .Field("CutSceneObj", &CheckpointActionsController::CutSceneObj)
      .Validate([](const CheckpointActionsController& c, Validator& v) {
        // Zero is accepted, so a checkpoint may ask for no kills at all.
        if (c.EnemyCountToKill < 0) v.Error("EnemyCountToKill", "must be at least 0");
        // The object is required only when the flag is set; a checkpoint without a cut scene may
        // leave the reference empty.
        if (c.isCutscene && !c.CutSceneObj) v.Error("CutSceneObj", "needs the cut-scene object (isCutscene is set)");
        NeedsOnObject(v, "", HasTrigger(v.object()), "a trigger collider (the player enters it)");
      });

  // Has no check, so a missing clip is not reported from here.
  registry.Register<SoundsHandler>("SoundsHandler")
      .Field("DoorOpenClip", &SoundsHandler::DoorOpenClip)
      .Field("DoorCloseClip", &SoundsHandler::DoorCloseClip);

  registry.Register<GateController>("GateController")
      .Field("thisAnimator", &GateController::thisAnimator)
      .Field("thisSource", &GateController::thisSource)
      .Field("doorOpenClip", &GateController::doorOpenClip)
      .Field("doorCloseClip", &GateController::doorCloseClip)
      .Validate([](const GateController&, Validator& v) {
        // The component itself is ignored because the gate fills thisAnimator and thisSource from
        // its own object before the first frame. Empty fields in the data are therefore normal,
        // and what must exist is the part on the object.
        NeedsOnObject(v, "thisAnimator", v.object().GetComponent<engine::Animator>(), "an Animator (the door)");
        NeedsOnObject(v, "thisSource", v.object().GetComponent<engine::AudioSource>(), "an AudioSource (the door sounds)");
        NeedsOnObject(v, "", HasTrigger(v.object()), "a trigger collider (the player enters it)");
      });

  registry.Register<RangeDetectorController>("RangeDetectorController")
      .Field("thisMateral", &RangeDetectorController::thisMateral)
      .Field("NormalColor", &RangeDetectorController::NormalColor)
      .Field("DetectedColor", &RangeDetectorController::DetectedColor)
      .Validate([](const RangeDetectorController& r, Validator& v) {
        // The material is a shared asset rather than a part of the object, so here the field
        // itself has to be filled.
        if (!r.thisMateral) v.Error("thisMateral", "needs the zone's material");
        NeedsOnObject(v, "", HasTrigger(v.object()), "a trigger collider (the player enters it)");
      });
}

void RegisterAmbient(engine::TypeRegistry& registry) {
  registry.Register<StreetLightsCOntroller>("StreetLightsCOntroller")
      .Field("LightObj", &StreetLightsCOntroller::LightObj)
      .Field("DefaultEffect", &StreetLightsCOntroller::DefaultEffect)
      .Field("delay", &StreetLightsCOntroller::delay)
      .Field("toggle", &StreetLightsCOntroller::toggle)
      .Method("ToggleEnable", &StreetLightsCOntroller::ToggleEnable)
      .Validate([](const StreetLightsCOntroller& s, Validator& v) {
        // Lit and unlit are two separate references, and each is reported on its own, so one load
        // can show both errors.
        if (!s.LightObj) v.Error("LightObj", "needs the lit look");
        if (!s.DefaultEffect) v.Error("DefaultEffect", "needs the unlit look");
      });

  // Needs no check for an empty reference, because the target is replaced by the level manager's
  // player before the first frame.
  registry.Register<LookAtObjectCOntroller>("LookAtObjectCOntroller")
      .Field("LookAtObject", &LookAtObjectCOntroller::LookAtObject);

  registry.Register<waterTitlingeffect>("waterTitlingeffect")
      .Field("speed", &waterTitlingeffect::speed)
      .Field("temp", &waterTitlingeffect::temp)
      .Field("rend", &waterTitlingeffect::rend)
      .Validate([](const waterTitlingeffect&, Validator& v) {
        // Looks at the object and not at the rend field, so an empty field alone raises no error.
        NeedsOnObject(v, "rend", v.object().GetComponent<engine::Renderer>(), "a renderer (its texture scrolls)");
      });

  registry.Register<SoundController>("SoundController")
      .Field("thisSource", &SoundController::thisSource)
      .Validate([](const SoundController&, Validator& v) {
        NeedsOnObject(v, "thisSource", v.object().GetComponent<engine::AudioSource>(), "an AudioSource");
      });

  registry.Register<CustomCharacterController>("CustomCharacterController")
      .Field("ThisAgent", &CustomCharacterController::ThisAgent)
      .Field("CoverPoints", &CustomCharacterController::CoverPoints)
      .Field("coverIndex", &CustomCharacterController::coverIndex)
      .Method("ChangeCover", &CustomCharacterController::ChangeCover)
      .Validate([](const CustomCharacterController& c, Validator& v) {
        if (!c.ThisAgent) v.Error("ThisAgent", "needs the character's navigation agent");
        // The order of the branches matters: the child count is read only from an existing object,
        // and the index is compared only when there is at least one child. The count n stays in
        // scope for the branches after it.
        if (!c.CoverPoints) {
          v.Error("CoverPoints", "needs the object whose children are the cover points");
        } else if (int n = c.CoverPoints->transform().childCount(); n == 0) {
          v.Error("CoverPoints", fmt::format("'{}' has no children; needs at least one cover point", c.CoverPoints->name()));
        } else if (c.coverIndex < 0 || c.coverIndex >= n) {
          // With four cover points the valid indices are 0 to 3, so a coverIndex of 4 or -1 is
          // reported with that range.
          v.Error("coverIndex", fmt::format("must be a cover point index 0 to {}", n - 1));
        }
      });
}

}  // namespace

// The helpers share nothing but the registry and none reads what another registered. A new
// component belongs in one of them, since a type left out cannot be found by name.
void RegisterLevelTypes(engine::TypeRegistry& registry) {
  RegisterManager(registry);
  RegisterPresentation(registry);
  RegisterTriggers(registry);
  RegisterAmbient(registry);
}

}  // namespace level
