#pragma once
// Maps each behaviour's name to a factory, to its fields by their exact public names, and to the
// methods that scene data may bind:
//
//   registry.Register<GameManager>("GameManager")
//       .Field("Levels", &GameManager::Levels)
//       .Method("BtnAction", &GameManager::BtnAction)
//       .Validate([](const GameManager& g, Validator& v) { ... });
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "scene/Event.h"
#include "scene/FieldCodec.h"

namespace engine {

class Validator;

using FieldReader = std::function<void(void* self, const Json& value, LoadContext& ctx)>;

struct FieldInfo {
  std::string name;
  FieldReader read;
};

struct MethodInfo {
  std::string name;
  ArgKind kind = ArgKind::None;
  std::function<void(Component& self, const MethodArg& arg)> invoke;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  bool isComponent = false;
  std::function<std::unique_ptr<Component>()> create;
  std::function<void*(Component&)> self;  // component to the registered type's address
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::vector<std::function<void(const void* self, Validator&)>> validators;

  const FieldInfo* FindField(std::string_view n) const;
  const MethodInfo* FindMethod(std::string_view n) const;
};

/// Checks that run on loaded data before anything wakes; errors make the load fail.
class Validator {
 public:
  Validator(LoadContext& ctx, GameObject& object) : ctx_(ctx), object_(object) {}
  void Error(std::string_view field, std::string message);
  void Warning(std::string_view field, std::string message);
  GameObject& object() const { return object_; }
  LoadContext& context() const { return ctx_; }

 private:
  LoadContext& ctx_;
  GameObject& object_;
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class F, class C>
  TypeBuilder& Field(std::string name, F C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    info_.fields.push_back({std::move(name), [member](void* self, const Json& j, LoadContext& ctx) {
                              FieldCodec<F>::Read(j, static_cast<T*>(self)->*member, ctx);
                            }});
    return *this;
  }

  template <class C>
  TypeBuilder& Method(std::string name, void (C::*m)()) {
    return AddMethod(std::move(name), ArgKind::None, [m](T& t, const MethodArg&) { (t.*m)(); });
  }
  template <class C>
  TypeBuilder& Method(std::string name, void (C::*m)(std::string)) {
    return AddMethod(std::move(name), ArgKind::String, [m](T& t, const MethodArg& a) { (t.*m)(std::get<std::string>(a)); });
  }
  template <class C>
  TypeBuilder& Method(std::string name, void (C::*m)(const std::string&)) {
    return AddMethod(std::move(name), ArgKind::String, [m](T& t, const MethodArg& a) { (t.*m)(std::get<std::string>(a)); });
  }
  template <class C>
  TypeBuilder& Method(std::string name, void (C::*m)(int)) {
    return AddMethod(std::move(name), ArgKind::Int, [m](T& t, const MethodArg& a) { (t.*m)(std::get<int>(a)); });
  }
  template <class C>
  TypeBuilder& Method(std::string name, void (C::*m)(float)) {
    return AddMethod(std::move(name), ArgKind::Float, [m](T& t, const MethodArg& a) { (t.*m)(std::get<float>(a)); });
  }
  template <class C>
  TypeBuilder& Method(std::string name, void (C::*m)(bool)) {
    return AddMethod(std::move(name), ArgKind::Bool, [m](T& t, const MethodArg& a) { (t.*m)(std::get<bool>(a)); });
  }

  /// Checks run on the loaded value before it wakes.
  TypeBuilder& Validate(std::function<void(const T&, Validator&)> check) {
    info_.validators.push_back([check](const void* self, Validator& v) { check(*static_cast<const T*>(self), v); });
    return *this;
  }

  /// Takes over the fields, methods and checks of a registered base.
  template <class B>
  TypeBuilder& Inherit(const TypeInfo& base) {
    static_assert(std::is_base_of_v<B, T>);
    for (const FieldInfo& f : base.fields)
      info_.fields.push_back({f.name, [read = f.read](void* self, const Json& j, LoadContext& ctx) {
                                read(static_cast<B*>(static_cast<T*>(self)), j, ctx);
                              }});
    for (const MethodInfo& m : base.methods) info_.methods.push_back(m);
    for (auto& check : base.validators)
      info_.validators.push_back([check](const void* self, Validator& v) {
        check(static_cast<const B*>(static_cast<const T*>(self)), v);
      });
    return *this;
  }

 private:
  TypeBuilder& AddMethod(std::string name, ArgKind kind, std::function<void(T&, const MethodArg&)> f) {
    static_assert(std::is_base_of_v<Component, T>, "only components have bindable methods");
    info_.methods.push_back({std::move(name), kind, [f](Component& c, const MethodArg& a) { f(static_cast<T&>(c), a); }});
    return *this;
  }
  TypeInfo& info_;
};

class TypeRegistry {
 public:
  /// The process-wide registry that scene loading uses.
  static TypeRegistry& Global();

  /// Registers (or re-registers, replacing) a component type by name.
  template <class T>
  TypeBuilder<T> Register(std::string name) {
    TypeInfo& info = Add(std::move(name), typeid(T));
    info.isComponent = true;
    info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    info.self = [](Component& c) -> void* { return static_cast<T*>(&c); };
    return TypeBuilder<T>(info);
  }
  /// Registers a plain struct used as a field value.
  template <class T>
  TypeBuilder<T> RegisterStruct(std::string name) {
    TypeInfo& info = Add(std::move(name), typeid(T));
    return TypeBuilder<T>(info);
  }

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  /// The registered type of a component's dynamic type; null when unregistered.
  const TypeInfo* Of(const Component& c) const { return Find(std::type_index(typeid(c))); }

 private:
  TypeInfo& Add(std::string name, std::type_index type);
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, TypeInfo*> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
};

/// Reads a json object of named fields into a registered value; unknown names are errors.
void ReadFields(const TypeInfo& info, void* self, const Json& fields, LoadContext& ctx);

}  // namespace engine
