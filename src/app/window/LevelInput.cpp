/*
 * Answers two yes-or-no questions about the running scene from the tagged player object, the world
 * clock and the level manager's static fields.
 */
#include "app/window/LevelInput.h"

#include "core/GameObject.h"
#include "core/World.h"
#include "level/GameManager.h"
#include "shooter/ThirdPersonInput.h"

namespace app {

bool PlayerTakesInput(engine::World& world, bool adShowing) {
  engine::GameObject* player = world.FindWithTag("Player");
  auto* input = player ? player->GetComponent<shooter::ThirdPersonInput>() : nullptr;
  if (!input || !input->isActiveAndEnabled() || world.clock().timeScale <= 0 || adShowing) return false;
  const level::GameManager::StaticFields& level = level::GameManager::Statics(world);
  // With no level manager in the world the checks above decide alone; with one, its isAim flag
  // must also be set.
  return !level.instance || level.isAim;
}

bool EndPanelUp(engine::World& world) {
  const level::GameManager* m = level::GameManager::Statics(world).instance;
  if (!m) return false;
  for (const engine::GameObject* panel : {m->MissionCompPanel.get(), m->MissionFailPanel.get()})
    if (panel && panel->activeInHierarchy()) return true;
  return false;
}

}  // namespace app
