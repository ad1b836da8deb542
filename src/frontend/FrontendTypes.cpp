#include "frontend/FrontendTypes.h"

#include "scene/TypeRegistry.h"

namespace frontend {

void RegisterFrontendTypes(engine::TypeRegistry& registry) {
  (void)registry;
}

}  // namespace frontend
