#include "core/World.h"
// #include "level/LevelManager.h"
  #  include "level/LevelManager.h"
