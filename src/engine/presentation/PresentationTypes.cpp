/*
 * Binds the presentation components to type and field names and gives several of them range
 * checks. RegisterPresentationTypes registers one type after another and leaves ModelRenderer to
 * RegisterModelRendererType. The Animator also gets CheckModelClips, which compares its
 * controller's states with the models below it, so a misspelt clip is reported at validation
 * instead of showing up as a model stuck in its rest pose.
 */
#include "presentation/PresentationTypes.h"

#include "presentation/Animator.h"
#include "presentation/AudioSource.h"
#include "presentation/AutoDestroy.h"
#include "presentation/MeshRenderer.h"
#include "presentation/ModelRenderer.h"
#include "presentation/ParticleEffect.h"
#include "scene/TypeRegistry.h"

namespace engine {

namespace {

// Every model clip a state names must be in each model this animator poses (PosingAnimator).
void CheckModelClips(const Animator& a, Validator& v) {
  if (!a.controller) return;
  std::vector<const ModelRenderer*> posed;
  // PosingAnimator filters out models that a nearer Animator poses or that move with a bone;
  // renderers without a model have no clips to compare.
  for (const ModelRenderer* r : v.object().GetComponentsInChildren<ModelRenderer>(true))
    if (r->model && PosingAnimator(*r) == &a) posed.push_back(r);
  for (const AnimatorState& s : a.controller->states)
    for (const std::string& clip : s.modelClips) {
      if (clip.empty()) continue;
      // With no posed model the loop below runs zero times, so the clip is reported here, once for
      // each state entry that names it.
      if (posed.empty())
        v.Error("controller", "state '" + s.name + "' plays the model clip '" + clip + "' and no model is below to play it");
      for (const ModelRenderer* r : posed)
        if (!r->model->FindClip(clip))
          v.Error("controller", "state '" + s.name + "': model '" + r->model->name + "' (on " + r->gameObject().path() +
                                    ") has no clip '" + clip + "'");
    }
}

}  // namespace

void RegisterPresentationTypes(TypeRegistry& registry) {
  // The strings are the names that scene data uses, so changing one breaks the files that hold it.
  registry.Register<Animator>("Animator")
      .Field("controller", &Animator::controller)
      .Field("speed", &Animator::speed)
      .Field("updateMode", &Animator::updateMode)
      .Validate([](const Animator& a, Validator& v) {
        if (a.speed < 0) v.Error("speed", "must be at least 0");
      })
      .Validate(CheckModelClips);
  RegisterModelRendererType(registry);

  registry.Register<MeshRenderer>("MeshRenderer")
      .Field("mesh", &MeshRenderer::mesh)
      .Field("sharedMaterial", &MeshRenderer::sharedMaterial);

  registry.Register<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("mute", &AudioSource::mute)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop)
      .Validate([](const AudioSource& s, Validator& v) {
        // Written as a negated range so that NaN, which fails these comparisons, is rejected too.
        if (!(s.volume >= 0 && s.volume <= 1)) v.Error("volume", "must be 0 to 1");
      });

  registry.Register<ParticleEffect>("ParticleEffect")
      .Field("duration", &ParticleEffect::duration)
      .Field("loop", &ParticleEffect::loop)
      .Field("playOnAwake", &ParticleEffect::playOnAwake)
      .Method("Play", &ParticleEffect::Play)
      .Method("Stop", &ParticleEffect::Stop)
      .Validate([](const ParticleEffect& e, Validator& v) {
        if (!(e.duration > 0)) v.Error("duration", "must be above 0 seconds");
      });

  registry.Register<AutoDestroy>("AutoDestroy").Field("Lifetime", &AutoDestroy::Lifetime).Validate(
      [](const AutoDestroy& d, Validator& v) {
        // Unlike a ParticleEffect's duration, 0 is accepted here.
        if (!(d.Lifetime >= 0)) v.Error("Lifetime", "must be at least 0 seconds");
      });
}

}  // namespace engine
