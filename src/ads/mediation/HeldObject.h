#pragma once
// A network library object an adapter owns, with the gate its callbacks pass through. Letting the object
// go (Release, or Make of a fresh one) destroys it and drops the callbacks of it still queued, so a late
// answer for an object that was destroyed or replaced never reaches the adapter. T has Destroy() or
// Dispose(), whichever its library names it.
#include <memory>
#include <type_traits>
#include <utility>

#include "mediation/MainThreadGate.h"

namespace Korvane::Base {

template <class T>
class HeldObject {
 public:
  explicit HeldObject(engine::World& world) : world_(&world) {}
  ~HeldObject() { Release(); }
  HeldObject(HeldObject&& other) noexcept = default;
  HeldObject& operator=(HeldObject&& other) noexcept {
    if (this != &other) {
      Release();
      world_ = other.world_;
      object_ = std::move(other.object_);
      gate_ = std::move(other.gate_);
    }
    return *this;
  }

  /// The object held; null when none.
  T* get() const { return object_.get(); }
  T* operator->() const { return object_.get(); }
  explicit operator bool() const { return object_ != nullptr; }

  /// Makes a fresh object from args, letting the previous one go.
  template <class... Args>
  T& Make(Args&&... args) {
    Release();
    gate_ = std::make_unique<MainThreadGate>(*world_);
    object_ = std::make_unique<T>(std::forward<Args>(args)...);
    return *object_;
  }
  /// Takes ownership of an object made elsewhere (a builder's), letting the previous one go.
  T& Adopt(std::unique_ptr<T> object) {
    Release();
    gate_ = std::make_unique<MainThreadGate>(*world_);
    object_ = std::move(object);
    return *object_;
  }
  /// Destroys the object and drops its queued callbacks; nothing when there is none.
  void Release() {
    if (gate_) gate_->Close();
    if (object_) {
      if constexpr (requires(T& t) { t.Dispose(); }) object_->Dispose();
      else object_->Destroy();
    }
    object_.reset();
    gate_.reset();
  }

  /// A callback for the object's event that calls handler(object, args) on the main thread, while held.
  template <class Args, class F>
  std::function<void(const Args&)> Route(F handler) {
    T* sender = object_.get();
    return gate_->template Wrap<Args>([sender, handler](const Args& args) { handler(sender, args); });
  }
  /// A callback of any arguments that calls handler on the main thread, while the object is held.
  template <class... Ts>
  std::function<void(Ts...)> Pass(std::type_identity_t<std::function<void(Ts...)>> handler) {
    return gate_->template Pass<Ts...>(std::move(handler));
  }

 private:
  engine::World* world_;
  std::unique_ptr<T> object_;
  std::unique_ptr<MainThreadGate> gate_;
};

}  // namespace Korvane::Base
