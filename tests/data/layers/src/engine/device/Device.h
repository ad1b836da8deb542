#pragma once
#include "core/World.h"
