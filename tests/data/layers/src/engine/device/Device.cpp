#include "Device.h"
#include "device/Device.h"
