/*
 * Tracks the enabled lights of a World in one stack reached through that World's statics. Enabling
 * a light pushes it, disabling removes it, and Current reads the stack. Registration ties data
 * field names to members and checks their ranges.
 */
#include "presentation/Light.h"

#include "core/EnabledStack.h"
#include "core/GameObject.h"
#include "core/World.h"
#include "scene/TypeRegistry.h"

namespace engine {
namespace {
EnabledStack<Light>& Enabled(World& world) { return world.Statics<EnabledStack<Light>>(); }
}  // namespace

Light* Light::Current(World& world) { return Enabled(world).Current(); }

Vector3 Light::direction() const { return math::Normalized(transform().forward()); }

void Light::OnEnable() { Enabled(world()).Push(this); }

void Light::OnDisable() { Enabled(world()).Remove(this); }

void RegisterLightType(TypeRegistry& registry) {
  registry.Register<Light>("Light")
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("ambientColor", &Light::ambientColor)
      .Field("skyColor", &Light::skyColor)
      .Field("zenithColor", &Light::zenithColor)
      .Field("stars", &Light::stars)
      .Field("fogDensity", &Light::fogDensity)
      .Validate([](const Light& l, Validator& v) {
        // The comparison is negated so that NaN, which fails every ordered comparison, is reported
        // as well; a plain intensity < 0 would let it through.
        if (!(l.intensity >= 0)) v.Error("intensity", "must be at least 0");
        if (!(l.stars >= 0 && l.stars <= 1)) v.Error("stars", "must be 0 to 1");
        if (!(l.fogDensity >= 0)) v.Error("fogDensity", "must be at least 0");
      });
}

}  // namespace engine
