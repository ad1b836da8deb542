#include "core/Time.h"

#include <algorithm>

#include "core/World.h"

namespace engine {

double Time::deltaTime() {
  const FrameClock& c = World::Current().clock();
  return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
double Time::unscaledDeltaTime() { return World::Current().clock().unscaledDeltaTime; }
double Time::time() {
  const FrameClock& c = World::Current().clock();
  return c.inFixedStep ? c.fixedTime : c.time;
}
double Time::realtimeSinceStartup() { return World::Current().clock().realtimeSinceStartup; }
double Time::timeScale() { return World::Current().clock().timeScale; }
void Time::SetTimeScale(double scale) { World::Current().clock().timeScale = std::max(0.0, scale); }
double Time::fixedDeltaTime() { return World::Current().clock().fixedDeltaTime; }
int64_t Time::frameCount() { return World::Current().clock().frameCount; }

}  // namespace engine
