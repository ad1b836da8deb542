#include "app/autoplay/AutoplayBot.h"

#include <cmath>

#include "app/autoplay/AimSolver.h"
#include "app/autoplay/HazardAvoidance.h"
#include "core/World.h"
#include "level/GameManager.h"
#include "level/ObjectivePanelController.h"
#include "shooter/CharacterMotor.h"
#include "shooter/CharacterWeapons.h"
#include "shooter/Gun.h"
#include "shooter/InputFrame.h"
#include "shooter/KitHooks.h"
#include "shooter/ThirdPersonCamera.h"
#include "shooter/ThirdPersonInput.h"
#include "ui/Button.h"
#include "ui/UiInput.h"

namespace app {

namespace math = engine::math;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

/// Moves current towards wanted by at most maxDegrees, yaw the short way round.
Vector2 TurnTowards(Vector2 current, Vector2 wanted, float maxDegrees) {
  // Brings the difference into -180 to 180: from 350 to 10 it is -340, which becomes +20. The sum
  // is not wrapped, so the result here may be 370.
  float yaw = std::remainder(wanted.x - current.x, 360.0f);
  float pitch = wanted.y - current.y;
  const float length = std::sqrt(yaw * yaw + pitch * pitch);
  // Yaw and pitch are scaled together, so the limit applies to the whole turn and its direction is
  // kept. With a limit of 9, a turn of (30, 40) has length 50 and becomes (5.4, 7.2).
  if (length > maxDegrees && length > 0) {
    yaw *= maxDegrees / length;
    pitch *= maxDegrees / length;
  }
  return {current.x + yaw, current.y + pitch};
}

GameObject* LevelRoot(const level::GameManager& manager, engine::World& world) {
  const int levelNo = level::GameManager::Statics(world).levelNo;
  engine::Transform* root = manager.Levels ? manager.Levels->transform().GetChild(levelNo) : nullptr;
  return root ? &root->gameObject() : nullptr;
}

bool LinedUp(const shooter::ThirdPersonCamera& camera, const BotTarget& target, float range) {
  // The shot leaves along the camera's aim as it stands now, and the sight ray from there already found
  // the way to the enemy clear: fire once the aim ray passes close enough to the sighted point.
  const Vector3 toward = target.aimPoint - camera.aimOrigin();
  // Splits the way to the target into a part along the aim and the rest beside it. For a target at
  // (0.2, 0, 10) and an aim along +Z these are 10 and 0.2, which is within tolerance; a target
  // behind gives a negative first part and is refused.
  const float along = glm::dot(toward, camera.aimDirection());
  const float beside = glm::length(toward - along * camera.aimDirection());
  return along > 0 && along <= range && beside <= AutoplayBot::kFireTolerance;
}

}  // namespace

// Returns the direction to walk, where zero means stand still.
Vector3 AutoplayBot::Walk(engine::World& world, level::GameManager* manager, Vector3 position, const BotTarget* pick) {
  // The route first; with no checkpoint on, the fight decides where to stand.
  GameObject* checkpoint = manager ? manager->currentCheckpoint() : nullptr;
  if (checkpoint && checkpoint->activeInHierarchy()) {
    goal_ = checkpoint;
    return route_.Steer(world, position, checkpoint->transform().position(), 0.3f, clock_);
  }
  const BotTarget* approach = nullptr;
  for (const BotTarget& t : targets_)
    if (WorthApproaching(t) && (!approach || t.distance < approach->distance)) approach = &t;
  // The old route is dropped, so a later approach starts afresh. The failing mode has no pick, so
  // an enemy in range does not stop it here.
  if (!approach || (pick && pick->distance < kFightRange)) {
    route_.Clear();
    return Vector3(0);
  }
  const BotTarget& nearest = *approach;
  GameObject* enemy = nearest.robot ? nearest.robot.get() : nearest.object.get();
  if (!enemy) return Vector3(0);
  goal_ = enemy;
  const Vector3 at = enemy->transform().position();
  const Vector3 walk = route_.Steer(world, position, at, mode_ == Mode::Win ? kCloseIn : kStandNear, clock_);
  // Close by and still not in sight (a wall behind the player blocks the camera): circle the enemy.
  if (walk == Vector3(0) && mode_ == Mode::Win)
    return math::Normalized(glm::cross(math::kUp, Vector3(at.x - position.x, 0, at.z - position.z)));
  return walk;
}

GameObject* AutoplayBot::FindPlayer(engine::World& world) const {
  if (level::GameManager* manager = level::GameManager::Statics(world).instance)
    if (GameObject* p = manager->currentPlayer.get()) return p;
  return world.FindWithTag("Player");
}

void AutoplayBot::ConfirmObjective(engine::World& world) {
  level::ObjectivePanelController* panel = level::ObjectivePanelController::Statics(world).instance;
  GameObject* ok = panel ? panel->OkBtn.get() : nullptr;
  // There is no test of confirmed_, so a panel that shows again is clicked again.
  if (!ok || !ok->activeInHierarchy()) return;
  if (engine::Button* button = ok->GetComponent<engine::Button>())
    if (engine::UiInput::Click(*button)) confirmed_ = true;
}

void AutoplayBot::Tick(engine::World& world, double frameSeconds) {
  clock_ += frameSeconds;
  const bool search = ticks_++ % kSearchTicks == 0;
  ConfirmObjective(world);
  aimed_ = -1;
  goal_ = nullptr;
  GameObject* player = FindPlayer(world);
  player_ = player;
  auto* motor = player ? player->GetComponent<shooter::CharacterMotor>() : nullptr;
  auto* input = player ? player->GetComponent<shooter::ThirdPersonInput>() : nullptr;
  if (!motor || !input || !motor->isAlive()) {
    targets_.clear();
    return;
  }

  level::GameManager* manager = level::GameManager::Statics(world).instance;
  // The level's own camera is the one that follows the player; asking the kit searches the whole scene.
  shooter::ThirdPersonCamera* camera = manager ? manager->PlayerCamera.get() : nullptr;
  if (!camera || camera->Target.get() != motor || !camera->isActiveAndEnabled())
    camera = shooter::ThirdPersonCamera::Following(*motor);
  const Vector3 position = player->transform().position();
  const bool cameraAims = camera && camera->hasAim();
  const Vector3 eye = cameraAims ? camera->aimOrigin() : position + Vector3(0, 1.7f, 0);

  GameObject* levelRoot = manager ? LevelRoot(*manager, world) : nullptr;
  if (search) targets_ = FindTargets(world, *player, levelRoot);
  else Refresh(targets_, *player);
  const BotTarget* seen = mode_ == Mode::Win ? PickInSight(targets_, world, eye, *player) : nullptr;
  const BotTarget* pick = seen;
  // Stay on the enemy aimed at while it was in sight a moment ago: at a wall's edge the camera comes in
  // and out, and the nearest enemy in sight would swap every frame and the aim never settle.
  if (seen && held_ && seen->object.get() != held_.get() && ticks_ - heldSeen_ <= kHoldTicks)
    for (const BotTarget& t : targets_)
      if (t.object.get() == held_.get()) {
        pick = &t;
        break;
      }
  if (pick) {
    if (pick == seen) heldSeen_ = ticks_;
    held_ = pick->object;
    aimed_ = int(pick - targets_.data());
  }

  Vector3 walk = mode_ == Mode::Win ? AvoidHazards(world, levelRoot, position,
                                                   Walk(world, manager, position, pick))
                                    : Walk(world, manager, position, pick);
  if (stepAside_ > 0 && pick) {
    // Across the line to the enemy, away from the wall edge that keeps the aim from settling.
    --stepAside_;
    const Vector3 toward(pick->aimPoint.x - position.x, 0, pick->aimPoint.z - position.z);
    const Vector3 side = glm::cross(math::kUp, toward) * float(stepSide_);
    if (glm::length(side) > 0.01f)
      walk = AvoidHazards(world, levelRoot, position, math::Normalized(side));
  }

  const Vector2 current(motor->aimYaw(), motor->aimPitch());
  Vector2 wanted = current;
  if (pick && camera) wanted = YawPitchOf(AimThrough(*camera, position, pick->aimPoint));
  else if (walk != Vector3(0)) wanted = Vector2(YawPitchOf(walk).x, 0);
  const Vector2 aim = TurnTowards(current, wanted, kTurnSpeed * float(frameSeconds));

  auto* weapons = player->GetComponent<shooter::CharacterWeapons>();
  shooter::Gun* gun = weapons ? weapons->current() : nullptr;
  const bool fire = pick && cameraAims && shooter::KitHooks::AimAllowed(world) &&
                    LinedUp(*camera, *pick, gun ? gun->Range : camera->AimRange);
  const bool reload = !fire && !pick && gun && !gun->reloading() && gun->SpareBullets > 0 &&
                      gun->BulletsInMagazine * 3 < gun->MagazineSize;

  const Vector3 forward = DirectionOf(aim.x, 0);
  const Vector3 right = math::Euler(0, aim.x, 0) * math::kRight;
  shooter::InputFrame frame;
  frame.move = Vector2(glm::dot(walk, right), glm::dot(walk, forward));
  frame.aimAlong = true;
  frame.aimDirection = DirectionOf(aim.x, aim.y);
  frame.fire = fire;
  frame.reload = reload;
  input->Give(frame);
  if (fire) ++firingFrames_;
  unaimedTicks_ = pick && !fire && mode_ == Mode::Win ? unaimedTicks_ + 1 : 0;
  if (unaimedTicks_ >= kAimStuckTicks) {
    unaimedTicks_ = 0;
    stepAside_ = kStepAsideTicks;
    stepSide_ = -stepSide_;
  }
}

}  // namespace app
