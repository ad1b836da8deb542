/*
 * Turns the World as it stands into a flat list of what to draw: camera and light settings,
 * meshes, models, particles and widgets. BuildDrawList sets up the camera first, since the depths
 * of the shapes come from its view matrix, then walks the scene graph for each kind of item.
 * Opaque shapes come before transparent ones, which are sorted from far to near; widgets keep the
 * order of their canvases and hierarchy. The list holds pointers to models and custom meshes, so
 * it must not outlive them.
 */
#include "app/window/DrawList.h"

#include <algorithm>
#include <functional>
#include <map>

#include <glm/gtc/matrix_transform.hpp>

#include "core/GameObject.h"
#include "core/World.h"
#include "presentation/Camera.h"
#include "presentation/Light.h"
#include "presentation/Animator.h"
#include "presentation/MeshRenderer.h"
#include "presentation/ModelPose.h"
#include "presentation/ModelRenderer.h"
#include "presentation/ParticleEffect.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/RawImage.h"
#include "ui/RectTransform.h"
#include "ui/Toggle.h"
#include "app/window/WidgetPicker.h"
#include "ui/UiPicker.h"

namespace app {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// Depth-first, parents before children, active objects only: the order widgets are drawn in.
void Walk(GameObject& go, const std::function<bool(GameObject&)>& visit) {
  // An inactive object hides everything below it, and a visitor that returns false skips the
  // children too.
  if (!go.activeInHierarchy()) return;
  if (!visit(go)) return;
  for (engine::Transform* child : go.transform().children()) Walk(child->gameObject(), visit);
}

void WalkAll(engine::World& world, const std::function<bool(GameObject&)>& visit) {
  for (GameObject* root : world.roots()) Walk(*root, visit);
}

// The multiplication wraps at 32 bits, which is defined for unsigned numbers. The same text gives
// the same value in each frame and on each run.
uint32_t Hash(std::string_view s) {
  uint32_t h = 2166136261u;
  for (char c : s) h = (h ^ uint8_t(c)) * 16777619u;
  return h;
}

// One id per object drawn, shared by all its items.
int ObjectId(DrawList& list, const std::string& path) {
  // Looks only at the last entry, so all items of one object must be added one after another.
  // `back()` needs at least one entry, so the list must not start out empty.
  if (list.objects.back() != path) list.objects.push_back(path);
  return int(list.objects.size() - 1);
}

MeshItem MeshItemOf(const engine::MeshRenderer& r, const GameObject& go, const glm::mat4& shift, DrawList& list) {
  MeshItem m;
  m.path = go.path();
  m.object = ObjectId(list, m.path);
  m.primitive = r.mesh.primitive;
  // Only a custom mesh is pointed to; for the others the primitive type says it all.
  if (m.primitive == engine::PrimitiveType::Custom) m.mesh = &r.mesh;
  m.model = shift * WorldMatrix(go.transform());
  // Shared by all renderers that have no material of their own.
  static const engine::Material kDefault;
  const engine::Material& mat = r.sharedMaterial ? *r.sharedMaterial : kDefault;
  m.color = mat.color();
  m.lit = mat.shader().lit();
  if (m.lit) m.emission = mat.GetColor("_EmissionColor");
  if (mat.shader().textured()) {
    m.texture = mat.GetTexture("_MainTex");
    m.textureOffset = mat.GetTextureOffset("_MainTex");
    m.textureScale = mat.GetTextureScale("_MainTex");
  }
  // The eye looks along -z, so the sign is turned to make depth grow with distance: an object 5
  // units ahead has z = -5 and depth 5.
  if (list.hasCamera) m.depth = -(list.view * glm::vec4(go.transform().position(), 1)).z;
  // Just under 1, so that a colour meant to be opaque is not sorted as transparent over a rounding
  // error.
  m.transparent = m.color.a < 0.999f;
  return m;
}

// The meshes and models of a World. Models are posed by their animators. An object whose model renderer
// names a bone of the model above it is shifted, with everything below it, as that bone moves from its
// rest pose: at rest it is drawn where its own transform puts it (where the game logic has it).
class ShapeWalk {
 public:
  explicit ShapeWalk(DrawList& list) : list_(list) {}

  // `shift` comes by value: what AddModel changes here reaches this object's children but not its
  // siblings.
  void Visit(GameObject& go, glm::mat4 shift) {
    if (!go.activeInHierarchy()) return;
    for (auto* r : go.GetComponents<engine::MeshRenderer>()) {
      if (!r->isActiveAndEnabled() || r->mesh.empty()) continue;
      MeshItem m = MeshItemOf(*r, go, shift, list_);
      if (m.color.a <= 0) continue;  // nothing to see
      (m.transparent ? transparentMeshes_ : list_.meshes).push_back(std::move(m));
    }
    // Models go before the children, because a child that follows a bone looks up the pose
    // recorded here.
    for (auto* r : go.GetComponents<engine::ModelRenderer>())
      if (r->isActiveAndEnabled()) AddModel(*r, go, shift);
    for (engine::Transform* child : go.transform().children()) Visit(child->gameObject(), shift);
  }

  // Blending needs what lies behind to be drawn first: depths 2, 9 and 5 come out as 9, 5, 2. The
  // stable sort keeps the walk's order at equal depth, so such items do not swap places between
  // frames. Call it once, after all roots are visited.
  void Finish() {
    std::stable_sort(transparentMeshes_.begin(), transparentMeshes_.end(),
                     [](const MeshItem& a, const MeshItem& b) { return a.depth > b.depth; });
    for (auto& m : transparentMeshes_) list_.meshes.push_back(std::move(m));
    std::stable_sort(transparentModels_.begin(), transparentModels_.end(),
                     [](const ModelItem& a, const ModelItem& b) { return a.depth > b.depth; });
    for (auto& m : transparentModels_) list_.models.push_back(std::move(m));
  }

 private:
  // How a model was placed and posed in this walk, kept for objects that follow its bones.
  struct Posed {
    glm::mat4 world;
    std::vector<glm::mat4> nodes;
  };

  // The shift of an object following a bone of the nearest model above it; identity when it cannot.
  glm::mat4 BoneShift(const engine::ModelRenderer& r, const GameObject& go) {
    const engine::ModelRenderer* above = engine::ModelRendererAbove(go);
    // The model above may have no entry, for instance when its renderer is disabled; the object
    // then stays where its own transform puts it.
    auto it = above ? posed_.find(above) : posed_.end();
    int bone = it != posed_.end() && above->model ? above->model->FindNode(r.bone) : -1;
    if (bone < 0) return glm::mat4(1);
    // Rest matrices are worked out once per model in a walk, however many objects hang on its
    // bones.
    auto& restNodes = rest_[above->model.get()];
    if (restNodes.empty()) restNodes = engine::NodeMatrices(*above->model, engine::RestPose(*above->model));
    // What the bone did since the rest pose, in the model's space; at rest the two cancel out to
    // the identity.
    glm::mat4 moved = it->second.nodes[size_t(bone)] * glm::inverse(restNodes[size_t(bone)]);
    // Carries that movement over to world space: a bone raised by 1 in a model scaled by 2 lifts
    // the object by 2.
    return it->second.world * moved * glm::inverse(it->second.world);
  }

  void AddModel(const engine::ModelRenderer& r, GameObject& go, glm::mat4& shift) {
    // Done before the model check, so an object that names a bone but has no model still moves its
    // children. The recorded world matrix already includes the shift inherited there, so the new
    // shift goes on the left.
    if (!r.bone.empty()) shift = BoneShift(r, go) * shift;
    if (!r.model) return;
    const engine::Model& model = *r.model;
    ModelItem m;
    m.path = go.path();
    m.object = ObjectId(list_, m.path);
    m.model = &model;
    m.world = shift * WorldMatrix(go.transform());
    const engine::Animator* animator = engine::PosingAnimator(r);
    // Without an animator, or with one that has no controller, the model stands in its rest pose.
    std::vector<engine::NodePose> pose =
        animator && animator->controller ? engine::PoseOf(model, animator->modelPose()) : engine::RestPose(model);
    m.nodes = engine::NodeMatrices(model, pose);
    for (const engine::ModelSkin& skin : model.skins) m.joints.push_back(engine::JointMatrices(skin, m.nodes));
    // Recorded before the tint check, so a model too transparent to draw still carries the objects
    // on its bones.
    posed_[&r] = {m.world, m.nodes};
    if (r.sharedMaterial) m.tint = r.sharedMaterial->color();
    if (m.tint.a <= 0) return;
    if (list_.hasCamera) m.depth = -(list_.view * glm::vec4(go.transform().position(), 1)).z;
    m.transparent = m.tint.a < 0.999f;
    (m.transparent ? transparentModels_ : list_.models).push_back(std::move(m));
  }

  DrawList& list_;
  std::map<const engine::ModelRenderer*, Posed> posed_;
  std::map<const engine::Model*, std::vector<glm::mat4>> rest_;
  std::vector<MeshItem> transparentMeshes_;
  std::vector<ModelItem> transparentModels_;
};

void AddShapes(engine::World& world, DrawList& list) {
  ShapeWalk walk(list);
  for (GameObject* root : world.roots()) walk.Visit(*root, glm::mat4(1));
  walk.Finish();
}

void AddParticles(engine::World& world, DrawList& list) {
  WalkAll(world, [&](GameObject& go) {
    for (auto* e : go.GetComponents<engine::ParticleEffect>()) {
      if (!e->isActiveAndEnabled() || !e->isPlaying()) continue;
      ParticleItem p;
      p.path = go.path();
      p.position = go.transform().position();
      p.time = e->time();
      p.duration = e->duration;
      p.loop = e->loop;
      // Taken from the path, so an effect keeps its seed from frame to frame; two effects on one
      // object share it.
      p.seed = Hash(p.path);
      // An effect object that also carries a renderer gives its particles that material's colour.
      if (auto* r = go.GetComponent<engine::MeshRenderer>(); r && r->sharedMaterial) p.color = r->sharedMaterial->color();
      list.particles.push_back(std::move(p));
    }
    return true;
  });
}

// Adds one widget, or nothing when it has no rectangle, is fully transparent, is an image filled
// to 0, is a text without characters or size, or is some other kind of graphic.
void AddGraphic(engine::Graphic& g, const ViewLayout& layout, DrawList& list) {
  if (!g.isActiveAndEnabled()) return;
  UiItem item;
  if (!WidgetRect(g.gameObject(), layout, item.rect)) return;
  item.color = g.displayColor();
  if (item.color.a <= 0) return;  // transparent: the crosshair while the player may not aim
  item.path = g.gameObject().path();
  item.object = ObjectId(list, item.path);
  item.control = g.GetComponent<engine::Button>() || g.GetComponent<engine::Toggle>();
  if (auto* img = dynamic_cast<engine::Image*>(&g)) {
    item.kind = UiKind::Image;
    item.sprite = img->sprite;
    item.imageType = img->type;
    item.fillMethod = img->fillMethod;
    item.fillOrigin = img->fillOrigin;
    item.fillClockwise = img->fillClockwise;
    // The fill amount counts only for filled images; the other types are drawn whole.
    item.fillAmount = img->type == engine::ImageType::Filled ? img->fillAmount() : 1;
    if (item.fillAmount <= 0) return;
    engine::Canvas* canvas = g.gameObject().GetComponentInParent<engine::Canvas>();
    item.canvasScale = canvas ? layout.CanvasScale(*canvas) : 1.0f;
  } else if (auto* raw = dynamic_cast<engine::RawImage*>(&g)) {
    item.kind = UiKind::RawImage;
    item.texture = raw->texture;
    item.uvRect = raw->uvRect;
  } else if (auto* text = dynamic_cast<engine::Text*>(&g)) {
    if (text->text.empty() || text->fontSize <= 0) return;
    item.kind = UiKind::Text;
    item.text = text->text;
    item.font = text->font;
    engine::Canvas* canvas = g.gameObject().GetComponentInParent<engine::Canvas>();
    // From canvas units to screen pixels: size 20 on a canvas scaled by 1.5 gives 30.
    item.fontPixels = float(text->fontSize) * (canvas ? layout.CanvasScale(*canvas) : 1.0f);
    item.alignment = text->alignment;
  } else {
    return;
  }
  list.ui.push_back(std::move(item));
}

void AddCanvases(engine::World& world, const ViewLayout& layout, DrawList& list) {
  for (engine::Canvas* c : engine::DrawnCanvases(world)) {
    // Parents are added before their children, so a child is drawn over its parent. After each
    // camera canvas `backdrop` is set to the number of widgets so far: with 3 of them, widgets 0
    // to 2 are the backdrop.
    Walk(c->gameObject(), [&](GameObject& go) {
      for (auto* g : go.GetComponents<engine::Graphic>()) AddGraphic(*g, layout, list);
      return true;
    });
    // Camera canvases come first, so their widgets lead the list.
    if (c->renderMode == engine::RenderMode::ScreenSpaceCamera) list.backdrop = list.ui.size();
  }
}

// The scene's light; a scene without one gets a high sun from the side and the day's colours.
void FindLight(engine::World& world, DrawList& list) {
  const engine::Light* light = engine::Light::Current(world);
  if (!light) {
    list.lightDirection = engine::math::Normalized(Vector3(0.3f, -1, 0.45f));
    // The colours keep the defaults that DrawList starts with.
    return;
  }
  list.lightDirection = light->direction();
  // Intensity is folded into the colour: red 0.8 at intensity 0.5 becomes 0.4.
  list.lightColor = {light->color.r * light->intensity, light->color.g * light->intensity,
                     light->color.b * light->intensity, 1};
  list.ambient = light->ambientColor;
  list.clearColor = light->skyColor;
  // An alpha of 0 marks the zenith colour as not set, and the sky is then one colour throughout.
  list.zenithColor = light->zenithColor.a > 0 ? light->zenithColor : light->skyColor;
  list.stars = light->stars;
  list.fogDensity = light->fogDensity;
}

}  // namespace

// Scales, then rotates, then moves, and applies the parents from the nearest up to the root. Under
// a parent at x = 10 with scale 2, a child at local x = 3 ends up at 16.
glm::mat4 WorldMatrix(const engine::Transform& t) {
  glm::mat4 local = glm::translate(glm::mat4(1), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                    glm::scale(glm::mat4(1), t.localScale());
  return t.parent() ? WorldMatrix(*t.parent()) * local : local;
}

// The inverse takes world points into the camera's space, and the flip turns a point 5 ahead into
// z = -5. The flip mirrors the space, so the winding of triangles is reversed as well.
glm::mat4 ViewMatrix(Vector3 position, engine::Quaternion rotation) {
  glm::mat4 cameraToWorld = glm::translate(glm::mat4(1), position) * glm::mat4_cast(rotation);
  // The camera looks along its +z; OpenGL's eye looks along -z.
  return glm::scale(glm::mat4(1), Vector3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

DrawList BuildDrawList(engine::World& world, const ViewLayout& layout) {
  DrawList list;
  list.layout = layout;
  if (engine::Camera* cam = engine::Camera::Current(world)) {
    list.hasCamera = true;
    const engine::Transform& t = cam->transform();
    list.cameraPosition = t.position();
    list.view = ViewMatrix(t.position(), t.rotation());
    // The lower bound of 1 avoids dividing by zero when the view has no height.
    float aspect = layout.view.width / std::max(1.0f, layout.view.height);
    list.projection =
        glm::perspective(glm::radians(cam->verticalFieldOfView()), aspect, cam->nearClipPlane, cam->farClipPlane);
  }
  FindLight(world, list);
  // Without a camera there is no view to draw shapes in, but the canvases are still added, so a
  // scene of widgets alone shows up.
  if (list.hasCamera) {
    AddShapes(world, list);
    AddParticles(world, list);
  }
  AddCanvases(world, layout, list);
  return list;
}

// Returns the first match in draw order. The pointer leads into the list's own vector, so it holds
// only while the list lives and is not changed.
const MeshItem* DrawList::FindMesh(std::string_view path) const {
  for (auto& m : meshes)
    if (m.path == path) return &m;
  return nullptr;
}

const ModelItem* DrawList::FindModel(std::string_view path) const {
  for (auto& m : models)
    if (m.path == path) return &m;
  return nullptr;
}

const UiItem* DrawList::FindUi(std::string_view path) const {
  int i = UiIndex(path);
  return i < 0 ? nullptr : &ui[size_t(i)];
}

// Searches from the front, so of several widgets with the same path the one drawn first is found;
// -1 when there is none.
int DrawList::UiIndex(std::string_view path) const {
  for (size_t i = 0; i < ui.size(); ++i)
    if (ui[i].path == path) return int(i);
  return -1;
}

}  // namespace app
