/*
 * Builds held objects from scene or template json in two passes and hands back the finished roots
 * or the errors. The first pass, Build and BuildInstance, creates the tree recursively and only
 * queues component fields and overrides. The second, ReadAll, resolves the overrides, reads the
 * queued fields in order and then runs the checks, so a reference may name an object that appears
 * later in the file. The scene and each template instance get a Scope, against which paths are
 * resolved and errors named. The queues point into the json and the scopes, which must outlive
 * ReadAll.
 */
#include "scene/SceneLoader.h"

#include <algorithm>
#include <deque>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "core/Log.h"
#include "core/World.h"
#include "scene/AssetLibrary.h"

namespace engine {
namespace {

// Counts templates within templates, not levels of the object tree. A scene starts at depth 0 and
// each instance adds 1, so 16 nested templates build and a 17th is refused.
constexpr int kMaxTemplateDepth = 16;

// One set of object paths: the scene's, or that of a single template instance. Two instances of a
// template have separate scopes, so the same path finds a different object in each.
struct Scope {
  GameObject* root = nullptr;            // template instance root; null for the scene itself
  std::vector<GameObject*>* sceneRoots = nullptr;
  std::string label;                     // the template's name; empty for the scene
  std::unordered_map<std::string, GameObject*> paths;
  bool indexed = false;

  bool isTemplate() const { return !label.empty(); }
  /// Path of an object as its file would name it: errors in a template name the template's own objects,
  /// the same whichever instance found them.
  std::string PathOf(const GameObject& go) const {
    // Without a root, as in the scene, the full path is used. Otherwise the walk stops below the
    // root and the template's name takes its place: Gun under Body in template Drone gives
    // "Drone/Body/Gun", even when the instance was renamed.
    if (!root) return go.path();
    std::string p;
    for (const Transform* t = &go.transform(); t && &t->gameObject() != root; t = t->parent())
      p = "/" + t->gameObject().name() + p;
    return label + p;
  }

  // Runs once, on the first Resolve, so that must not come before the tree is complete: objects
  // added or renamed later are not found. A template's root is "." and its descendants omit it, as
  // in "Body/Gun"; scene paths start with the root object's name.
  void Index() {
    indexed = true;
    auto walk = [&](auto& self, GameObject& go, const std::string& path) -> void {
      paths.emplace(path, &go);  // the first of same-named siblings wins
      for (Transform* c : go.transform().children())
        self(self, c->gameObject(), path == "." ? c->gameObject().name() : path + "/" + c->gameObject().name());
    };
    if (root) walk(walk, *root, ".");
    else if (sceneRoots)
      for (GameObject* r : *sceneRoots) walk(walk, *r, r->name());
  }
  GameObject* Resolve(std::string_view path) {
    if (!indexed) Index();
    auto it = paths.find(std::string(path));
    return it == paths.end() ? nullptr : it->second;
  }
};

// A component already attached whose data waits for ReadAll; fields is null when the entry gave
// none. The scope belongs to the file that wrote the data, which for an override is not the
// component's own.
struct Pending {
  Component* component;
  const TypeInfo* info;
  const Json* fields;
  Scope* scope;
  std::string file;
};

// An override waiting for the tree to be complete. Its path is looked up in inner, the instance,
// while references in its fields are looked up in outer, the file that wrote it.
struct Override {
  Scope* inner;
  Scope* outer;
  const Json* entry;
  std::string file;
  std::string instancePath;
  size_t index;
};

const std::set<std::string, std::less<>> kObjectKeys = {"name", "tag", "layer", "active", "position",
                                                        "rotation", "scale", "components", "children"};
const std::set<std::string, std::less<>> kInstanceKeys = {"template", "name", "active", "position", "rotation",
                                                          "scale", "overrides", "children", "tag", "layer"};
const std::set<std::string, std::less<>> kComponentKeys = {"type", "enabled", "fields"};
const std::set<std::string, std::less<>> kOverrideKeys = {"path", "type", "fields"};

class Builder {
 public:
  Builder(World& world, const TypeRegistry& registry, BuildResult& result)
      : world_(world), registry_(registry), result_(result), library_(AssetLibrary::Of(world)) {}

  LoadContext Context(const std::string& file, std::string objectPath) {
    LoadContext ctx;
    ctx.world = &world_;
    ctx.registry = &registry_;
    ctx.file = file;
    ctx.objectPath = std::move(objectPath);
    ctx.errors = &result_.errors;
    ctx.warnings = &result_.warnings;
    ctx.sceneRoots = sceneRoots_;
    ctx.findTemplate = [this](std::string_view name, LoadError* error) { return library_.Template(name, error); };
    ctx.checkTemplate = [this](const TemplateAsset& asset) { return CheckTemplate(asset); };
    return ctx;
  }

  // Scopes live in a deque because growing it at the end leaves earlier elements in place, and the
  // queues and callers hold pointers and references to them.
  Scope& NewScope() { return scopes_.emplace_back(); }
  void SetSceneRoots(const std::vector<GameObject*>* roots) { sceneRoots_ = roots; }

  /// Builds a template a field names and throws the build away, keeping its problems. A template that
  /// copies itself (or is being checked further up) counts as sound here, so the check ends.
  bool CheckTemplate(const TemplateAsset& asset) {
    using S = AssetLibrary::Soundness;
    if (library_.soundness(asset) != S::Unknown) return true;
    library_.SetSoundness(asset, S::Checking);
    BuildResult trial;
    // A separate Builder keeps the trial's queues, scopes and template stack apart from this one,
    // which may be in the middle of ReadAll and holding a reference into pending_.
    Builder b(world_, registry_, trial);
    Scope& scope = b.NewScope();
    if (b.BuildTemplateRoot(asset, nullptr, scope)) b.ReadAll();
    world_.DiscardHeld(trial.roots);
    // A failed template goes back to Unknown, so another field naming it builds it again and fails
    // too; the merge below drops the repeated messages.
    library_.SetSoundness(asset, trial.ok() ? S::Sound : S::Unknown);
    // The same template may also be an instance in this file: name each problem once.
    auto merge = [](std::vector<LoadError>& to, std::vector<LoadError>& from) {
      for (auto& e : from)
        if (std::none_of(to.begin(), to.end(), [&](const LoadError& t) { return t.ToString() == e.ToString(); }))
          to.push_back(std::move(e));
    };
    merge(result_.errors, trial.errors);
    merge(result_.warnings, trial.warnings);
    return trial.ok();
  }

  // Creates one entry and its subtree, depth first. The where argument names the entry, such as
  // "objects[2]", until the object exists and its own path takes over. Null means the entry
  // produced no object; other problems are recorded and the walk goes on, so one load can report
  // several.
  GameObject* Build(const Json& j, Transform* parent, const std::string& file, Scope& scope, int depth,
                    const std::string& where) {
    LoadContext ctx = Context(file, where);
    if (!j.is_object()) {
      ctx.Error("an object entry must be a JSON object, got " + JsonKind(j));
      return nullptr;
    }
    if (j.contains("template")) return BuildInstance(j, parent, file, scope, depth, where);
    std::string name = "GameObject";
    if (j.contains("name")) ReadName(j["name"], name, ctx);
    GameObject& go = world_.CreateHeldObject(name, parent);
    if (!parent) result_.roots.push_back(&go);
    // The first object made in a template scope is its root. It is set before PathOf is called, so
    // errors from here on already start with the template's name.
    if (scope.isTemplate() && !scope.root) scope.root = &go;
    ctx.objectPath = scope.PathOf(go);
    CheckKeys(j, kObjectKeys, ctx);
    ApplyCommon(j, go, ctx);
    if (j.contains("components")) {
      FieldScope f(ctx, "components");
      const Json& list = j["components"];
      if (!list.is_array()) ctx.Error("expected an array of components");
      else
        for (size_t i = 0; i < list.size(); ++i) AddComponent(list[i], go, file, scope, ctx, i);
    }
    BuildChildren(j, go, file, scope, depth, ctx);
    return &go;
  }

  void CheckKeys(const Json& j, const std::set<std::string, std::less<>>& keys, LoadContext& ctx) {
    for (auto& [key, value] : j.items())
      if (!keys.contains(key)) {
        FieldScope f(ctx, key);
        ctx.Error("unknown key '" + key + "'");
      }
  }

  // A bad name leaves the given one in place: the default "GameObject" for a new object, the
  // template's name for an instance.
  void ReadName(const Json& j, std::string& name, LoadContext& ctx) {
    FieldScope f(ctx, "name");
    std::string n = name;
    FieldCodec<std::string>::Read(j, n, ctx);
    // A slash would make every path through this object ambiguous.
    if (n.find('/') != std::string::npos) ctx.Error("a name cannot contain '/'");
    else name = n;
  }

  // Applied to plain objects, and again to a template's root by the entry that instances it.
  // Absent keys change nothing, so an instance that gives only "position" keeps the template's
  // rotation and scale.
  void ApplyCommon(const Json& j, GameObject& go, LoadContext& ctx) {
    if (j.contains("tag")) {
      FieldScope f(ctx, "tag");
      std::string tag;
      FieldCodec<std::string>::Read(j["tag"], tag, ctx);
      if (!tag.empty()) go.SetTag(tag);
    }
    if (j.contains("layer")) {
      FieldScope f(ctx, "layer");
      int layer = 0;
      FieldCodec<int>::Read(j["layer"], layer, ctx);
      if (layer < 0 || layer > 31) ctx.Error("a layer is 0 to 31");
      else go.SetLayer(layer);
    }
    if (j.contains("active")) {
      FieldScope f(ctx, "active");
      bool active = true;
      FieldCodec<bool>::Read(j["active"], active, ctx);
      go.SetActive(active);
    }
    if (j.contains("position")) {
      FieldScope f(ctx, "position");
      Vector3 p = go.transform().localPosition();
      FieldCodec<Vector3>::Read(j["position"], p, ctx);
      go.transform().SetLocalPosition(p);
    }
    if (j.contains("rotation")) {
      FieldScope f(ctx, "rotation");
      Quaternion q = go.transform().localRotation();
      FieldCodec<Quaternion>::Read(j["rotation"], q, ctx);
      go.transform().SetLocalRotation(q);
    }
    if (j.contains("scale")) {
      FieldScope f(ctx, "scale");
      Vector3 s = go.transform().localScale();
      FieldCodec<Vector3>::Read(j["scale"], s, ctx);
      go.transform().SetLocalScale(s);
    }
  }

  void BuildChildren(const Json& j, GameObject& go, const std::string& file, Scope& scope, int depth, LoadContext& ctx) {
    if (!j.contains("children")) return;
    const Json& list = j["children"];
    if (!list.is_array()) {
      FieldScope f(ctx, "children");
      ctx.Error("expected an array of children");
      return;
    }
    // The depth is passed on unchanged, as plain nesting does not use up template levels.
    for (size_t i = 0; i < list.size(); ++i)
      Build(list[i], &go.transform(), file, scope, depth, scope.PathOf(go) + "/children[" + std::to_string(i) + "]");
  }

  void AddComponent(const Json& c, GameObject& go, const std::string& file, Scope& scope, LoadContext& ctx, size_t i) {
    FieldScope f(ctx, "[" + std::to_string(i) + "]");
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
      ctx.Error("a component needs a \"type\" name");
      return;
    }
    for (auto& [key, value] : c.items())
      if (!kComponentKeys.contains(key)) ctx.Error("unknown key '" + key + "' in a component");
    std::string type = c["type"].get<std::string>();
    const TypeInfo* info = registry_.Find(type);
    if (!info || !info->isComponent) {
      ctx.Error("unknown type '" + type + "'");
      return;
    }
    std::unique_ptr<Component> comp = info->create();
    if (c.contains("enabled")) {
      FieldScope ef(ctx, "enabled");
      bool enabled = true;
      FieldCodec<bool>::Read(c["enabled"], enabled, ctx);
      comp->SetEnabled(enabled);
    }
    Component* raw = go.Attach(std::move(comp));
    // An entry without fields is queued too, because its checks still have to run.
    pending_.push_back({raw, info, c.contains("fields") ? &c["fields"] : nullptr, &scope, file});
  }

  // Builds the template in a scope of its own, then applies what the naming entry adds: name,
  // common keys, overrides and children. These are written in the outer file, so their paths and
  // errors go by the outer scope.
  GameObject* BuildInstance(const Json& j, Transform* parent, const std::string& file, Scope& outer, int depth,
                            const std::string& where) {
    LoadContext ctx = Context(file, where);
    std::shared_ptr<const TemplateAsset> asset;
    {
      FieldScope f(ctx, "template");
      if (!j["template"].is_string()) {
        ctx.Error("\"template\" must be a template name");
        return nullptr;
      }
      std::string name = j["template"].get<std::string>();
      // The stack holds the templates being built around this entry. If A contains B and B names A
      // again, it is A, B and the message reads "A > B > A".
      if (std::find(stack_.begin(), stack_.end(), name) != stack_.end()) {
        std::string chain;
        for (auto& s : stack_) chain += s + " > ";
        ctx.Error("template '" + name + "' contains itself (" + chain + name + ")");
        return nullptr;
      }
      if (depth >= kMaxTemplateDepth) {
        ctx.Error("templates nest deeper than " + std::to_string(kMaxTemplateDepth));
        return nullptr;
      }
      LoadError error;
      asset = library_.Template(name, &error);
      if (!asset) {
        ctx.Error("template '" + name + "': " + error.Located() + " (" + error.file + ")");
        return nullptr;
      }
    }
    Scope& inner = NewScope();
    inner.label = asset->name;
    stack_.push_back(asset->name);
    GameObject* root = Build(asset->root, parent, asset->file, inner, depth + 1, asset->name);
    // Popped before the entry's children are built: they are written in the outer file, so one of
    // them may use the same template again without being a cycle.
    stack_.pop_back();
    if (!root) return nullptr;
    inner.root = root;
    if (outer.isTemplate() && !outer.root) outer.root = root;  // a template that is one instance of another
    if (j.contains("name")) {
      std::string n = root->name();
      ReadName(j["name"], n, ctx);
      if (!n.empty()) root->SetName(n);
    }
    ctx.objectPath = outer.PathOf(*root);
    CheckKeys(j, kInstanceKeys, ctx);
    ApplyCommon(j, *root, ctx);
    if (j.contains("overrides")) {
      const Json& list = j["overrides"];
      if (!list.is_array()) {
        FieldScope of(ctx, "overrides");
        ctx.Error("expected an array of overrides");
      } else {
        // Overrides inside the template were queued while it was built above, so those of outer
        // files come later, are read later and win.
        for (size_t i = 0; i < list.size(); ++i) overrides_.push_back({&inner, &outer, &list[i], file, ctx.objectPath, i});
      }
    }
    BuildChildren(j, *root, file, outer, depth, ctx);
    return root;
  }

  /// Builds a template on its own (Instantiate, the asset check).
  GameObject* BuildTemplateRoot(const TemplateAsset& asset, Transform* parent, Scope& scope) {
    // The label must be set before Build, which uses it to tell a template scope from the scene.
    // Building starts at depth 1 with the name on the stack, since this template is itself the
    // first level and must not contain itself.
    scope.label = asset.name;
    stack_.push_back(asset.name);
    GameObject* root = Build(asset.root, parent, asset.file, scope, 1, asset.name);
    stack_.pop_back();
    scope.root = root;
    return root;
  }

  // Turns each override that resolves into a Pending entry behind the components' own data; one
  // that does not is reported and skipped. A missing or empty path means the template's root.
  void ResolveOverrides() {
    for (auto& o : overrides_) {
      LoadContext ctx = Context(o.file, o.instancePath);
      FieldScope f(ctx, "overrides[" + std::to_string(o.index) + "]");
      const Json& e = *o.entry;
      if (!e.is_object() || !e.contains("type") || !e["type"].is_string()) {
        ctx.Error("an override needs \"type\"");
        continue;
      }
      for (auto& [key, value] : e.items())
        if (!kOverrideKeys.contains(key)) ctx.Error("unknown key '" + key + "' in an override");
      if (e.contains("path") && !e["path"].is_string()) {
        ctx.Error("\"path\" must be an object path in the template");
        continue;
      }
      std::string path = e.contains("path") ? e["path"].get<std::string>() : ".";
      if (path.empty()) path = ".";
      GameObject* target = o.inner->Resolve(path);
      if (!target) {
        ctx.Error("override path '" + path + "' resolves to nothing in the template");
        continue;
      }
      std::string type = e["type"].get<std::string>();
      Component* comp = nullptr;
      const TypeInfo* info = nullptr;
      // With several components of one type on the target, the first is the one overridden.
      for (auto& c : target->components())
        if (const TypeInfo* ti = registry_.Of(*c); ti && ti->name == type) {
          comp = c.get();
          info = ti;
          break;
        }
      if (!comp) {
        ctx.Error("no " + type + " component at '" + path + "' to override");
        continue;
      }
      pending_.push_back({comp, info, e.contains("fields") ? &e["fields"] : nullptr, o.outer, o.file});
    }
  }

  void ReadAll() {
    ResolveOverrides();
    // The checks of a component run once, after all its data (its own, then overrides) is read, and
    // name the outermost data that set it. A component whose data had errors is not checked again.
    std::vector<Component*> order;
    // Index in pending_ of the data that last set fields on a component. If its own entry is 2 and
    // an override with fields is 9, the checks report the file and path of entry 9; an entry
    // without fields does not move it.
    std::unordered_map<Component*, size_t> last;
    std::unordered_set<Component*> failed;
    for (size_t i = 0; i < pending_.size(); ++i) {
      Pending& p = pending_[i];
      auto [it, first] = last.emplace(p.component, i);
      if (first) order.push_back(p.component);
      if (!p.fields) continue;
      it->second = i;
      LoadContext ctx = Context(p.file, p.scope->PathOf(p.component->gameObject()));
      ctx.object = &p.component->gameObject();
      Scope* scope = p.scope;
      ctx.resolve = [scope](std::string_view path) { return scope->Resolve(path); };
      // The error list is shared by the whole build, so only growth across this one read shows
      // that this component's data failed.
      size_t before = ctx.errorCount();
      ReadFields(*p.info, p.info->self(*p.component), *p.fields, ctx);
      if (ctx.errorCount() != before) failed.insert(p.component);
    }
    // One store for the whole pass: a check that surveys the scene does it once, not once per object.
    auto shared = std::make_shared<LoadContext::SharedValues>();
    // Follows the order in which components were first queued, which the unordered map would not
    // keep.
    for (Component* c : order) {
      const Pending& p = pending_[last[c]];
      if (p.info->validators.empty() || failed.contains(c)) continue;
      LoadContext ctx = Context(p.file, p.scope->PathOf(c->gameObject()));
      ctx.object = &c->gameObject();
      ctx.shared = shared;
      Validator v(ctx, c->gameObject());
      for (auto& check : p.info->validators) check(p.info->self(*c), v);
    }
  }

  Scope& sceneScope() { return scopes_.front(); }

 private:
  World& world_;
  const TypeRegistry& registry_;
  BuildResult& result_;
  AssetLibrary& library_;
  std::deque<Scope> scopes_;
  const std::vector<GameObject*>* sceneRoots_ = nullptr;
  std::vector<Pending> pending_;
  std::vector<Override> overrides_;
  std::vector<std::string> stack_;  // templates being built, outermost first
};

}  // namespace

SceneLoader::SceneLoader(World& world, const TypeRegistry& registry) : world_(world), registry_(registry) {}

BuildResult SceneLoader::BuildSceneFile(const std::string& file) {
  LoadError error;
  // Holding the shared pointer here keeps the json alive through BuildScene, which queues pointers
  // into it.
  std::shared_ptr<const Json> json = AssetLibrary::Of(world_).SceneJson(file, &error);
  if (!json) {
    BuildResult r;
    r.errors.push_back(error);
    return r;
  }
  return BuildScene(*json, file);
}

BuildResult SceneLoader::BuildScene(const Json& scene, const std::string& file) {
  BuildResult result;
  Builder b(world_, registry_, result);
  Scope& scope = b.NewScope();
  // Both take a pointer to the vector rather than a copy, so roots that Build adds later are seen
  // when paths are indexed and fields are read.
  scope.sceneRoots = &result.roots;
  b.SetSceneRoots(&result.roots);
  LoadContext ctx = b.Context(file, "");
  if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
    ctx.Error("a scene file is {\"objects\": [...]}");
    return result;
  }
  for (auto& [key, value] : scene.items())
    if (key != "objects" && key != "name") ctx.Error("unknown key '" + key + "' in the scene");
  const Json& objects = scene["objects"];
  for (size_t i = 0; i < objects.size(); ++i) b.Build(objects[i], nullptr, file, scope, 0, "objects[" + std::to_string(i) + "]");
  b.ReadAll();
  // Errors in one object discard the whole scene: the caller gets the errors and no roots.
  if (!result.ok()) {
    world_.DiscardHeld(result.roots);
    result.roots.clear();
  }
  return result;
}

BuildResult SceneLoader::BuildTemplate(const TemplateAsset& asset, Transform* parent) {
  BuildResult result;
  Builder b(world_, registry_, result);
  Scope& scope = b.NewScope();
  GameObject* root = b.BuildTemplateRoot(asset, parent, scope);
  // Build records only parentless objects, so a root placed under a parent is added here. This
  // must precede the discard below, which works from result.roots.
  if (root && parent) result.roots.push_back(root);
  if (root) b.ReadAll();
  if (!result.ok()) {
    world_.DiscardHeld(result.roots);
    result.roots.clear();
  } else if (root && result.roots.empty()) {
    result.roots.push_back(root);
  }
  return result;
}

void LogErrors(const std::vector<LoadError>& errors) {
  for (auto& e : errors) Log::Error(e.ToString());
}

}  // namespace engine
