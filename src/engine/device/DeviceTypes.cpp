/*
 * Does nothing: the registry passed in stays as it was.
 */
#include "device/DeviceTypes.h"

#include "scene/TypeRegistry.h"

namespace engine {

void RegisterDeviceTypes(TypeRegistry&) {}

}  // namespace engine
