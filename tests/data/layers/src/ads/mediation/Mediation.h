#pragma once
#include "AdTypes.h"
#include "core/World.h"
