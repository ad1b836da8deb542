/*
 * Works out activity and paths by walking up the transform parents, and reports activation changes
 * and new components to the World.
 */
#include "core/GameObject.h"

#include "core/World.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent()) {
    if (!t->gameObject().liveSelf()) return false;
  }
  return true;
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  world().SyncTree(*this);
}

std::string GameObject::path() const {
  std::string p = name_;
  for (const Transform* t = transform_.parent(); t; t = t->parent()) p = t->gameObject().name() + "/" + p;
  return p;
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // Both back pointers must be set before AttachComponent, because Awake and OnEnable can run
  // inside it and may use them.
  raw->owner_ = this;
  raw->transform_ = &transform_;
  components_.push_back(std::move(component));
  world().AttachComponent(*this, *raw);
  return raw;
}

}  // namespace engine
