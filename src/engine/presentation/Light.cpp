/*
 * Keeps each world's enabled lights on a stack, from which Current takes its answer, and registers
 * the light's fields for loading. Enabling and disabling must stay paired, or a light that is off
 * would remain on the stack.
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
      .Validate([](const Light& l, Validator& v) {
        // Negated so that NaN is rejected along with negative values.
        if (!(l.intensity >= 0)) v.Error("intensity", "must be at least 0");
      });
}

}  // namespace engine
