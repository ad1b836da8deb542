#include "combat/CombatTypes.h"

namespace combat {
void RegisterCombatTypes(engine::TypeRegistry&) {}
}  // namespace combat
