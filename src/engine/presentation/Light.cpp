#include "presentation/Light.h"

#include <vector>

#include "core/GameObject.h"
#include "core/ObjectRef.h"
#include "core/World.h"
#include "scene/TypeRegistry.h"

namespace engine {
namespace {
// Enabled lights in the order they were enabled; the last is current.
struct EnabledLights {
  std::vector<ObjectRef<Light>> list;
};

EnabledLights& Enabled(World& world) { return world.Statics<EnabledLights>(); }

void Forget(World& world, const Light* light) {
  std::erase_if(Enabled(world).list, [light](const ObjectRef<Light>& l) { return !l || l.get() == light; });
}
}  // namespace

Light* Light::Current(World& world) {
  auto& list = Enabled(world).list;
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (Light* l = it->get(); l && l->isActiveAndEnabled()) return l;
  return nullptr;
}

Vector3 Light::direction() const { return math::Normalized(transform().forward()); }

void Light::OnEnable() {
  Forget(world(), this);
  Enabled(world()).list.emplace_back(this);
}

void Light::OnDisable() { Forget(world(), this); }

void RegisterLightType(TypeRegistry& registry) {
  registry.Register<Light>("Light")
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("ambientColor", &Light::ambientColor)
      .Field("skyColor", &Light::skyColor)
      .Validate([](const Light& l, Validator& v) {
        if (!(l.intensity >= 0)) v.Error("intensity", "must be at least 0");
      });
}

}  // namespace engine
