/*
 * Turns a supply key into a click on the level manager's matching button; without a manager,
 * control or Button component it returns false and clicks nothing.
 */
#include "app/window/SupplyKeys.h"

#include "core/GameObject.h"
#include "level/GameManager.h"
#include "ui/Button.h"
#include "ui/UiInput.h"

namespace app {

bool PressSupplyKey(engine::World& world, SupplyKey key) {
  level::GameManager* manager = level::GameManager::Statics(world).instance;
  if (!manager) return false;
  engine::GameObject* control = (key == SupplyKey::HealthKit ? manager->HealthKitBtn : manager->AmmoRefillBtn).get();
  engine::Button* button = control ? control->GetComponent<engine::Button>() : nullptr;
  return button && engine::UiInput::Click(*button);
}

}  // namespace app
