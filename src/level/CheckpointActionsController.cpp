#include "level/CheckpointActionsController.h"

#include "core/GameObject.h"
#include "core/World.h"
#include "level/GameManager.h"
#include "level/SwitchObject.h"
#include "physics/Collider.h"

namespace level {

void CheckpointActionsController::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  engine::World& w = world();
  // Looked up before each call: what a call sets off may remove the manager.
  auto manager = [&w] { return GameManager::Statics(w).instance; };
  if (GameManager* m = manager()) m->PlayInPositionClip();
  // The kill count carries over: only the group size changes.
  if (GameManager* m = manager()) m->TotalEnemies = EnemyCountToKill;
  SwitchObject(EnemiesToSpawn.get(), true);
  gameObject().SetActive(false);  // fires once
  if (UpdateWaypoint)
    if (GameManager* m = manager()) m->UpdateWaypoints();
  if (isCutscene) SwitchObject(CutSceneObj.get(), true);
}

}  // namespace level
