#pragma once
#include "level/LevelManager.h"
#include "mediation/Mediation.h"
#include "EngineTypes.h"
