#pragma once
// The kit's test World over the combat fixtures, with the combat types registered too.
#include "combat/CombatTypes.h"
#include "shooter/KitScene.h"

namespace combattest {

class CombatScene : public kittest::KitScene {
 protected:
  CombatScene() : KitScene(TREVANIX_TEST_DATA "/combat") { combat::RegisterCombatTypes(engine::TypeRegistry::Global()); }
};

}  // namespace combattest
