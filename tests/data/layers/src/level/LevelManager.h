#pragma once
#include "../shooter/Gun.h"
#include "mediation/Mediation.h"
