/*
 * Gathers the registration of every module's types in one call, so that the runs and the asset
 * check resolve the same type names.
 */
#include "app/Types.h"

#include "AdTypes.h"
#include "EngineTypes.h"
#include "app/demo/DemoBehaviours.h"
#include "app/window/SpriteBorders.h"
#include "combat/CombatTypes.h"
#include "frontend/FrontendTypes.h"
#include "level/LevelTypes.h"
#include "scene/AssetCheck.h"
#include "scene/TypeRegistry.h"
#include "shooter/ShooterTypes.h"

namespace app {

void RegisterAllTypes(engine::TypeRegistry& registry) {
  engine::RegisterEngineTypes(registry);
  shooter::RegisterShooterTypes(registry);
  level::RegisterLevelTypes(registry);
  combat::RegisterCombatTypes(registry);
  frontend::RegisterFrontendTypes(registry);
  Korvane::RegisterAdTypes(registry);
  // Takes no registry: like the sprite check below, it is not tied to the one passed in.
  Korvane::RegisterAdChecks();
  RegisterDemoTypes(registry);
  // The app may register more than once; the check must run once per file.
  static const bool spriteCheck = (engine::AddFileCheck("sprites/sprites.json", &SpriteBorders::Check), true);
  (void)spriteCheck;
}

}  // namespace app
