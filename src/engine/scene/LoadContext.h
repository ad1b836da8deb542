#pragma once
// What a field reader needs while scene data is read: where it is (for errors) and how to resolve paths.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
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
