#include "app/Types.h"

#include "app/demo/DemoBehaviours.h"
#include "scene/TypeRegistry.h"

namespace app {

void RegisterAllTypes(engine::TypeRegistry& registry) { RegisterDemoTypes(registry); }

}  // namespace app
