/*
 * Fills one registry by passing it to each subsystem's registration function in turn; the camera
 * and the light have calls of their own beside the presentation one.
 */
#include "EngineTypes.h"

#include "device/DeviceTypes.h"
#include "navigation/NavigationTypes.h"
#include "physics/PhysicsTypes.h"
#include "presentation/Camera.h"
#include "presentation/Light.h"
#include "presentation/PresentationTypes.h"
#include "ui/UiTypes.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& registry) {
  RegisterPhysicsTypes(registry);
  RegisterNavigationTypes(registry);
  RegisterPresentationTypes(registry);
  RegisterCameraType(registry);
  RegisterLightType(registry);
  RegisterUiTypes(registry);
  RegisterDeviceTypes(registry);
}

}  // namespace engine
