#pragma once
// A list of callbacks without arguments, as the mediation's notifications are: a callback may be added
// more than once, removing takes off its last addition, and a raise runs the list as it stood when the
// raise began, so a callback may add or remove callbacks (itself included) while it runs.
//
// Every callback may carry an owner, an engine object: once the owner is removed the callback is never
// called again and the next raise drops it. A method of a component is added with the component as its
// owner; a plain function is added with an explicit owner (or none) and taken off by the id it was given.
// Main thread only.
#include <array>
#include <cstring>
#include <functional>
#include <typeindex>
#include <vector>

#include "core/Object.h"
#include "core/ObjectRef.h"

namespace Korvane::Base {

class CallbackList {
 public:
  /// Adds target's method; target is its owner.
  template <class C>
  void Add(C* target, void (C::*method)()) {
    if (!target) return;
    entries_.push_back({target, Key::Of(target, method), 0, [target, method] { (target->*method)(); }});
  }
  /// Takes off the last addition of target's method; nothing when there is none.
  template <class C>
  void Remove(C* target, void (C::*method)()) {
    RemoveKey(Key::Of(target, method));
  }
  /// Makes target's method the only callback (what assigning a delegate does).
  template <class C>
  void Set(C* target, void (C::*method)()) {
    entries_.clear();
    Add(target, method);
  }
  /// Adds a function, dropped once owner (when given) is removed; returns the id that Remove takes.
  int Add(engine::Object* owner, std::function<void()> callback);
  /// Takes off the function added with this id.
  void Remove(int id);
  /// Takes every callback off.
  void Clear() { entries_.clear(); }

  /// Callbacks whose owner is still there.
  int count() const;
  /// No callback whose owner is still there.
  bool empty() const { return count() == 0; }
  /// Calls every callback in the order added, skipping (and then dropping) those whose owner is gone.
  void Invoke();

 private:
  // A method is identified by its object, its class and the bytes of its member pointer.
  struct Key {
    const void* target = nullptr;
    std::type_index type = typeid(void);
    std::array<unsigned char, 2 * sizeof(void*)> bytes{};
    bool operator==(const Key&) const = default;

    template <class C>
    static Key Of(C* target, void (C::*method)()) {
      static_assert(sizeof(method) == sizeof(bytes), "member pointers are two words on this ABI");
      Key k;
      k.target = target;
      k.type = typeid(C);
      std::memcpy(k.bytes.data(), &method, sizeof(method));
      return k;
    }
  };
  struct Entry {
    engine::ObjectRef<engine::Object> owner;
    Key key;
    int id = 0;  // functions only
    std::function<void()> call;
    bool hasOwner = true;
  };
  void RemoveKey(const Key& key);

  std::vector<Entry> entries_;
  int nextId_ = 1;
};

}  // namespace Korvane::Base
