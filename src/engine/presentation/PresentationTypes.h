#pragma once
// Registers the presentation components by name with their public fields, so scene data binds them.
namespace engine {

class TypeRegistry;

/// Registers Animator, MeshRenderer, AudioSource, ParticleEffect and AutoDestroy (idempotent).
void RegisterPresentationTypes(TypeRegistry& registry);

}  // namespace engine
