/*
 * The announcer and the spawner each start a coroutine that sleeps between its steps, while the
 * spinner works a little every frame. Registration ties text names to their public fields and
 * attaches the checks on intervals and the template.
 */
#include "app/demo/DemoBehaviours.h"

#include "core/Log.h"
#include "core/Time.h"
#include "core/World.h"

namespace app {

using namespace engine;

// Scaling by the frame time keeps the speed independent of the frame rate: 90 degrees per second
// at 1/60 s is 1.5 degrees a frame.
void DemoSpinner::Update() { transform().Rotate({0, DegreesPerSecond * float(Time::deltaTime()), 0}); }

void DemoAnnouncer::Start() { StartCoroutine(Announce()); }

Routine DemoAnnouncer::Announce() {
  for (int i = 1; i <= Count; ++i) {
    // Waiting first puts the first line one Interval after the start.
    co_await WaitSeconds(Interval);
    Log::Infof("{} {} ({}: {:.2f} s)", Text, i, gameObject().name(), Time::time());
  }
}

void DemoSpawner::Start() { StartCoroutine(Spawn()); }

Routine DemoSpawner::Spawn() {
  for (;;) {
    co_await WaitSeconds(Interval);
    // The count is read before it is raised, so the first copy stands on the spawner and the
    // second one unit along x.
    GameObject* copy = Instantiate(Template, transform().position() + Vector3(float(spawned), 0, 0), math::Identity());
    if (!copy) co_return;
    ++spawned;
    copy->SetName(copy->name() + " " + std::to_string(spawned));
    Log::Infof("spawned {} at {:.2f} s", copy->name(), Time::time());
    // With the defaults, copies overlap for half a second.
    world().Destroy(copy, Lifetime);
  }
}

void RegisterDemoTypes(TypeRegistry& registry) {
  registry.Register<DemoSpinner>("DemoSpinner").Field("DegreesPerSecond", &DemoSpinner::DegreesPerSecond);
  registry.Register<DemoAnnouncer>("DemoAnnouncer")
      .Field("Text", &DemoAnnouncer::Text)
      .Field("Interval", &DemoAnnouncer::Interval)
      .Field("Count", &DemoAnnouncer::Count)
      .Validate([](const DemoAnnouncer& a, Validator& v) {
        if (a.Interval <= 0) v.Error("Interval", "must be above 0");
      });
  registry.Register<DemoSpawner>("DemoSpawner")
      .Field("Template", &DemoSpawner::Template)
      .Field("Interval", &DemoSpawner::Interval)
      .Field("Lifetime", &DemoSpawner::Lifetime)
      .Validate([](const DemoSpawner& s, Validator& v) {
        if (!s.Template) v.Error("Template", "a template is needed");
        if (s.Interval <= 0) v.Error("Interval", "must be above 0");
      });
}

}  // namespace app
