#pragma once
// A list of calls run when something happens (a button click, a toggle change): calls bound in
// scene data by method name, then listeners added at run time.
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/Component.h"
#include "core/ObjectRef.h"
#include "scene/FieldCodec.h"

namespace engine {

enum class ArgKind { None, String, Int, Float, Bool };
using MethodArg = std::variant<std::monostate, std::string, int, float, bool>;

struct MethodInfo;

/// Finds the bindable method a scene call names on its target; null (with an error) when none.
/// On success, target and the static argument are filled in.
const MethodInfo* BindCall(const Json& call, LoadContext& ctx, Component** target, MethodArg* arg, bool* dynamic,
                           ArgKind dynamicKind);
/// Runs a bound method.
void InvokeMethod(const MethodInfo& method, Component& target, const MethodArg& arg);

template <class... Args>
class Event {
 public:
  struct Call {
    ObjectRef<Component> target;
    const MethodInfo* method = nullptr;
    MethodArg arg;
    bool dynamic = false;  // pass the event's own value instead of arg
  };

  /// Runs the scene-bound calls (skipping removed targets), then the listeners, as they stood when it began.
  void Invoke(Args... args) {
    auto calls = calls_;
    for (auto& c : calls) {
      Component* t = c.target.get();
      if (!t || !c.method) continue;
      if constexpr (sizeof...(Args) == 1) {
        if (c.dynamic) {
          InvokeMethod(*c.method, *t, MethodArg(args...));
          continue;
        }
      }
      InvokeMethod(*c.method, *t, c.arg);
    }
    auto listeners = listeners_;
    for (auto& [id, f] : listeners) f(args...);
  }
  /// Adds a run-time listener; returns its id.
  int AddListener(std::function<void(Args...)> f) {
    listeners_.emplace_back(nextId_, std::move(f));
    return nextId_++;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [&](auto& p) { return p.first == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }
  const std::vector<Call>& calls() const { return calls_; }
  std::vector<Call>& calls() { return calls_; }

 private:
  std::vector<Call> calls_;
  std::vector<std::pair<int, std::function<void(Args...)>>> listeners_;
  int nextId_ = 1;
};

using ActionList = Event<>;

template <class T>
constexpr ArgKind ArgKindOf() {
  if constexpr (std::is_same_v<T, bool>) return ArgKind::Bool;
  else if constexpr (std::is_same_v<T, int>) return ArgKind::Int;
  else if constexpr (std::is_same_v<T, float>) return ArgKind::Float;
  else if constexpr (std::is_same_v<T, std::string>) return ArgKind::String;
  else return ArgKind::None;
}

template <class... Args>
struct FieldCodec<Event<Args...>> {
  static void Read(const Json& j, Event<Args...>& out, LoadContext& ctx) {
    if (!j.is_array()) {
      ctx.Error("expected a list of calls, got " + JsonKind(j));
      return;
    }
    out.calls().clear();
    ArgKind dyn = ArgKind::None;
    if constexpr (sizeof...(Args) == 1) dyn = ArgKindOf<std::decay_t<Args>...>();
    for (size_t i = 0; i < j.size(); ++i) {
      FieldScope scope(ctx, fmt::format("[{}]", i));
      typename Event<Args...>::Call call;
      Component* target = nullptr;
      call.method = BindCall(j[i], ctx, &target, &call.arg, &call.dynamic, dyn);
      if (!call.method) continue;
      call.target = target;
      out.calls().push_back(std::move(call));
    }
  }
};

}  // namespace engine
