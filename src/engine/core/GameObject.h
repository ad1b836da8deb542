#pragma once
// A named, tagged object in a World with a transform and an ordered list of components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/Component.h"
#include "core/Object.h"
#include "core/Transform.h"
#include "core/TypeMatch.h"

namespace engine {

class GameObject final : public Object {
 public:
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  /// Active itself and every parent active (and not still being built by a loader).
  bool activeInHierarchy() const;
  /// Switches the object on or off; lifecycle callbacks run before this returns.
  void SetActive(bool on);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  /// Slash-separated names from the root, e.g. "Level/Checkpoints/CP1".
  std::string path() const;

  /// Creates a component; Awake and OnEnable run at once when the object is active.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  /// Attaches a component made elsewhere (the scene loader's factories).
  Component* Attach(std::unique_ptr<Component> component);

  /// First component of type T (or deriving from it); null when none.
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyRequested())
        if (auto* t = As<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyRequested())
        if (auto* t = As<T>(c.get())) out.push_back(t);
    return out;
  }
  /// This object first, then its children depth-first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitTree(includeInactive, [&](const GameObject& go) {
      if (!found) found = go.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitTree(includeInactive, [&](const GameObject& go) {
      for (T* t : go.GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  /// This object first, then up the parents.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Calls f on every component implementing Iface, in component order, before returning.
  /// Nothing is delivered while the object is inactive.
  template <class Iface, class F>
  void Notify(F&& f) {
    if (!activeInHierarchy()) return;
    std::vector<Component*> snapshot;
    snapshot.reserve(components_.size());
    for (auto& c : components_) snapshot.push_back(c.get());
    for (Component* c : snapshot)
      if (!c->removed())
        if (auto* i = dynamic_cast<Iface*>(c)) f(*i);
  }

 private:
  // A component as a T: by the kept type answers for component types, by dynamic_cast for interfaces.
  template <class T>
  static T* As(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>)
      return TypeMatch<T>(c);
    else
      return dynamic_cast<T*>(c);
  }
  friend class World;
  friend class Transform;
  explicit GameObject(std::string name);
  /// Switched on, and neither held by a loader nor being removed.
  bool liveSelf() const { return activeSelf_ && !building_ && !dying_; }
  template <class F>
  void VisitTree(bool includeInactive, F&& f) const {
    if (!includeInactive && !activeInHierarchy()) return;
    VisitTreeImpl(includeInactive, f);
  }
  template <class F>
  bool VisitTreeImpl(bool includeInactive, F& f) const {
    if (!f(*this)) return false;
    for (Transform* child : transform_.children()) {
      const GameObject& go = child->gameObject();
      if (!includeInactive && !go.liveSelf()) continue;
      if (!go.VisitTreeImpl(includeInactive, f)) return false;
    }
    return true;
  }

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool building_ = false;  // held inactive while a loader fills it in
  bool dontDestroyOnLoad_ = false;
  bool dying_ = false;     // being taken apart: counts as inactive
  bool syncing_ = false;
  bool syncAgain_ = false;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace engine
