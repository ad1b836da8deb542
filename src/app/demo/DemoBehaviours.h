#pragma once
// Small behaviours for the demo scene that shows the engine running headless.
#include <string>

#include "core/Component.h"
#include "routine/Routine.h"
#include "scene/Prefab.h"
#include "scene/TypeRegistry.h"

namespace app {

/// Turns its object about the up axis.
class DemoSpinner : public engine::Component {
 public:
  float DegreesPerSecond = 90;

 protected:
  void Update() override;
};

/// Writes its text to the log every Interval seconds of game time, Count times.
class DemoAnnouncer : public engine::Component {
 public:
  std::string Text = "tick";
  float Interval = 1;
  int Count = 3;

 protected:
  void Start() override;

 private:
  engine::Routine Announce();
};

/// Copies a template every Interval seconds; each copy removes itself after Lifetime seconds.
class DemoSpawner : public engine::Component {
 public:
  engine::Prefab Template;
  float Interval = 1;
  float Lifetime = 1.5f;
  int spawned = 0;

 protected:
  void Start() override;

 private:
  engine::Routine Spawn();
};

void RegisterDemoTypes(engine::TypeRegistry& registry);

}  // namespace app
