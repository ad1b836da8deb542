/*
 * Resolves the names a ModelRenderer is loaded with and answers, by walking up the transform
 * parents, which model a bone follower hangs on and which animator poses a model. Read turns a
 * name into a shared model through ModelCache and reports failures to the load context. The
 * registered check uses ModelRendererAbove, so an unknown bone is reported at validation.
 */
#include "presentation/ModelRenderer.h"

#include "core/GameObject.h"
#include "core/World.h"
#include "presentation/Animator.h"
#include "presentation/ModelCache.h"
#include "scene/AssetLibrary.h"
#include "scene/TypeRegistry.h"

namespace engine {

void FieldCodec<std::shared_ptr<const Model>>::Read(const Json& j, std::shared_ptr<const Model>& out, LoadContext& ctx) {
  // Cleared first, so every early return leaves no model behind.
  out = nullptr;
  if (j.is_null()) return;
  if (!j.is_string()) {
    ctx.Error("expected a model name or null, got " + JsonKind(j));
    return;
  }
  std::string name = j.get<std::string>();
  if (!AssetLibrary::SafeName(name)) {
    ctx.Error("model '" + name + "' is not a name in models");
    return;
  }
  if (!ctx.world) {
    ctx.Error("model '" + name + "' cannot be looked up outside a World");
    return;
  }
  std::string file = ctx.world->assetRoot() + "/models/" + name + ".glb";
  std::string why;
  out = ModelCache::Load(file, &why);
  if (!out) ctx.Error("model '" + name + "': " + file + ": " + why);
}

const ModelRenderer* ModelRendererAbove(const GameObject& object) {
  for (Transform* t = object.transform().parent(); t; t = t->parent())
    if (auto* r = t->gameObject().GetComponent<ModelRenderer>()) return r;
  return nullptr;
}

const Animator* PosingAnimator(const ModelRenderer& renderer) {
  for (const Transform* t = &renderer.transform(); t; t = t->parent()) {
    // Tested before the Animator of the same object, so a bone follower is not posed by an
    // Animator beside it. An Animator found lower down has already been returned and still counts.
    for (const ModelRenderer* r : t->gameObject().GetComponents<ModelRenderer>())
      if (!r->bone.empty()) return nullptr;
    if (const Animator* a = t->gameObject().GetComponent<Animator>()) return a;
  }
  return nullptr;
}

void RegisterModelRendererType(TypeRegistry& registry) {
  registry.Register<ModelRenderer>("ModelRenderer")
      .Field("model", &ModelRenderer::model)
      .Field("bone", &ModelRenderer::bone)
      .Field("sharedMaterial", &ModelRenderer::sharedMaterial)
      .Validate([](const ModelRenderer& r, Validator& v) {
        if (r.bone.empty()) return;
        const ModelRenderer* above = ModelRendererAbove(v.object());
        // The nearest renderer decides even when it has no model; one further up is not tried.
        if (!above || !above->model) v.Error("bone", "no model above this object has the bone '" + r.bone + "'");
        else if (above->model->FindNode(r.bone) < 0)
          v.Error("bone", "model '" + above->model->name + "' (on " + above->gameObject().path() + ") has no bone '" + r.bone + "'");
      });
}

}  // namespace engine
