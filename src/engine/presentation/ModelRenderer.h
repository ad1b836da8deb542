#pragma once
// A renderer that draws a glTF model (assets/models/NAME.glb), posed by the clips that the Animator on
// its object or a parent plays. With a bone of the model above it, the object and everything drawn
// below it follow that bone as it moves from its rest pose (the guns in a hand), with a model of its
// own or none. The renderer's material, when it has one, tints the model's own materials, its alpha
// fading them.
//
// Data: {"type": "ModelRenderer", "fields": {"model": "Soldier", "bone": "RightHand", "sharedMaterial": ...}}
#include <memory>
#include <string>

#include "presentation/Model.h"
#include "presentation/Renderer.h"
#include "scene/FieldCodec.h"

namespace engine {

class TypeRegistry;

class ModelRenderer : public Renderer {
 public:
  std::shared_ptr<const Model> model;
  /// A bone of the model on the nearest ModelRenderer above this object, which this object and what is
  /// drawn below it follow; empty for none.
  std::string bone;
};

class Animator;

/// The nearest model renderer on an object above this one (not on it): the model whose bone a
/// follower on this object follows; null when none.
const ModelRenderer* ModelRendererAbove(const GameObject& object);

/// The animator whose model clips pose a renderer's model: the nearest one on its object or above,
/// unless the renderer or an object on the way follows a bone (that model keeps its rest pose and
/// moves with the bone); null when none.
const Animator* PosingAnimator(const ModelRenderer& renderer);

/// Reads a model name; null for null.
template <>
struct FieldCodec<std::shared_ptr<const Model>> {
  static void Read(const Json& j, std::shared_ptr<const Model>& out, LoadContext& ctx);
};

/// Registers ModelRenderer with its fields and checks (idempotent).
void RegisterModelRendererType(TypeRegistry& registry);

}  // namespace engine
