/*
 * Sets the current World's time scale, raising negative values to zero.
 */
#include "core/Time.h"

#include <algorithm>

namespace engine {

void Time::SetTimeScale(double scale) { Clock().timeScale = std::max(0.0, scale); }

}  // namespace engine
