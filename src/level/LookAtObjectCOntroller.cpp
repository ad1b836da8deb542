/*
 * Takes the current player from the GameManager once, at start, then turns this object toward it
 * on each update while that reference still resolves.
 */
#include "level/LookAtObjectCOntroller.h"

#include "core/GameObject.h"
#include "core/World.h"
#include "level/GameManager.h"

namespace level {

void LookAtObjectCOntroller::Start() {
  GameManager* manager = GameManager::Statics(world()).instance;
  LookAtObject = manager ? manager->currentPlayer.get() : nullptr;
}

void LookAtObjectCOntroller::Update() {
  if (engine::GameObject* target = LookAtObject.get())
    transform().LookAt(target->transform().position(), engine::math::kUp);
}

}  // namespace level
