#pragma once
// What a field reader needs while scene data is read: where it is (for errors) and how to resolve paths.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "scene/LoadError.h"
#include "scene/Prefab.h"

namespace engine {

class World;
class GameObject;
class TypeRegistry;

class LoadContext {
 public:
  World* world = nullptr;
  const TypeRegistry* registry = nullptr;
  std::string file;
  std::string objectPath;
  std::string field;
  /// The object whose data is being read (for checks); null outside a component.
  GameObject* object = nullptr;
  /// Roots of the scene being built (held until it is released); null while a template is built.
  const std::vector<GameObject*>* sceneRoots = nullptr;
  std::vector<LoadError>* errors = nullptr;
  std::vector<LoadError>* warnings = nullptr;
  /// Resolves an object path as written in the current file; null when nothing is there.
  std::function<GameObject*(std::string_view)> resolve;
  /// Finds a template by name; null (with the reason in error) when there is none.
  std::function<std::shared_ptr<const TemplateAsset>(std::string_view, LoadError* error)> findTemplate;
  /// Builds a template named by a field once, to find its errors before anything copies it; true when sound.
  std::function<bool(const TemplateAsset&)> checkTemplate;

  void Error(std::string message) const {
    if (errors) errors->push_back({file, objectPath, field, std::move(message)});
  }
  void Warning(std::string message) const {
    if (warnings) warnings->push_back({file, objectPath, field, std::move(message)});
  }
  size_t errorCount() const { return errors ? errors->size() : 0; }

  /// Values the checks of one validation pass share; the loader gives every check of a pass the same
  /// store (a context without one keeps its own).
  using SharedValues = std::map<std::type_index, std::shared_ptr<void>>;
  mutable std::shared_ptr<SharedValues> shared;

  /// What the checks of one pass over the same objects compute once and share, so a check run for
  /// each of many objects stays linear: made by make() on first use for that key (the roots it was
  /// computed over, say) and again when the key changes.
  template <class T, class Make>
  const T& Shared(const void* key, Make make) const {
    if (!shared) shared = std::make_shared<SharedValues>();
    std::shared_ptr<void>& slot = (*shared)[std::type_index(typeid(T))];
    auto* held = static_cast<std::pair<const void*, T>*>(slot.get());
    if (!held || held->first != key) {
      slot = std::make_shared<std::pair<const void*, T>>(key, make());
      held = static_cast<std::pair<const void*, T>*>(slot.get());
    }
    return held->second;
  }
};

/// Names the field being read for the duration of a scope ("Levels[2].Start").
class FieldScope {
 public:
  FieldScope(LoadContext& ctx, std::string name) : ctx_(ctx), saved_(ctx.field) {
    ctx.field = saved_.empty() ? std::move(name) : (name.starts_with("[") ? saved_ + name : saved_ + "." + name);
  }
  ~FieldScope() { ctx_.field = saved_; }
  FieldScope(const FieldScope&) = delete;
  FieldScope& operator=(const FieldScope&) = delete;

 private:
  LoadContext& ctx_;
  std::string saved_;
};

}  // namespace engine
