#pragma once
#include <vector>
#include "device/Device.h"
#include "core/Missing.h"
