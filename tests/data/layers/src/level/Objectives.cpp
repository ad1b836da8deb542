#include "level/LevelManager.h"
#include "../combat/Bullet.h"
#include "../../outside.h"
