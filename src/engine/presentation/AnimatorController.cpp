/*
 * Turns JSON into an AnimatorController, replacing the state and parameter names in the data with
 * indices into the controller's vectors. The FieldCodec entry takes null, an inline object, or a
 * name that it looks up in the World's AnimationLibrary. ReadAnimatorController reads parameters,
 * then states, then the default state and transitions, because the later parts look up names the
 * earlier ones added. Problems go to the LoadContext and reading continues where it can; a rise in
 * the error count is what marks the result unusable.
 */
#include "presentation/AnimatorController.h"

#include <algorithm>

#include "core/World.h"
#include "presentation/AnimationLibrary.h"
#include "presentation/NamedAsset.h"

namespace engine {

// A linear scan for an exact match; the first of two equal names wins. Transitions and
// defaultState store the index, so states must keep their order once those are read.
int AnimatorController::FindState(std::string_view stateName) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return int(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == parameterName) return int(i);
  return -1;
}

namespace {
// A plain string fills slot 0 alone, and ModelClip() then returns it for each direction. The
// object form goes on after a bad key, so one load can report several mistakes.
void ReadModelClips(const Json& j, AnimatorState& state, LoadContext& ctx) {
  if (j.is_string()) {
    state.modelClips[0] = j.get<std::string>();
    return;
  }
  if (!j.is_object()) {
    ctx.Error("expected a model clip name or an object of them by direction, got " + JsonKind(j));
    return;
  }
  // The position in this list is the slot in modelClips, so the order must match MoveDirection:
  // "left" is found at 2, which is int(MoveDirection::Left).
  static const char* kWays[] = {"forward", "back", "left", "right"};
  for (auto& [way, clip] : j.items()) {
    FieldScope w(ctx, way);
    auto it = std::find(std::begin(kWays), std::end(kWays), way);
    if (it == std::end(kWays)) ctx.Error("a direction is forward, back, left or right");
    else if (!clip.is_string() || clip.get<std::string>().empty()) ctx.Error("expected a model clip name, got " + JsonKind(clip));
    else state.modelClips[it - std::begin(kWays)] = clip.get<std::string>();
  }
  if (state.modelClips[0].empty()) ctx.Error("the forward clip is the one every other way falls back to: it is needed");
}

// Appends the state even when one of its values was refused: its name can then still be found, and
// transitions to it add no misleading errors. The counted error makes ReadAnimatorController
// return false anyway.
void ReadState(const Json& j, AnimatorController& out, LoadContext& ctx) {
  if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
    ctx.Error("a state is an object with a \"name\"");
    return;
  }
  AnimatorState state;
  state.name = j["name"].get<std::string>();
  // Checked before the push below, or the state would find itself.
  if (out.FindState(state.name) >= 0) ctx.Error("a second state named '" + state.name + "'");
  for (auto& [key, value] : j.items()) {
    FieldScope scope(ctx, key);
    if (key == "name") continue;
    if (key == "clip") {
      FieldCodec<std::shared_ptr<const AnimationClip>>::Read(value, state.clip, ctx);
    } else if (key == "speed") {
      FieldCodec<float>::Read(value, state.speed, ctx);
      if (state.speed < 0) ctx.Error("a state's speed is at least 0");
    } else if (key == "modelClip") {
      ReadModelClips(value, state, ctx);
    } else if (key == "modelLoop") {
      FieldCodec<bool>::Read(value, state.modelLoop, ctx);
    } else if (key == "fade") {
      FieldCodec<float>::Read(value, state.fade, ctx);
      if (!(state.fade >= 0)) ctx.Error("a fade is at least 0 seconds");
    } else {
      ctx.Error("a state has no key '" + key + "'");
    }
  }
  out.states.push_back(std::move(state));
}

// Gives -1, with an error, both for a value that is not a string and for an unknown name. In
// AnimatorTransition::from the same -1 means any state, so the number alone does not show a
// failure there.
int StateIndex(const Json& j, const AnimatorController& c, LoadContext& ctx) {
  if (!j.is_string()) {
    ctx.Error("expected a state name, got " + JsonKind(j));
    return -1;
  }
  int index = c.FindState(j.get<std::string>());
  if (index < 0) ctx.Error("no state named '" + j.get<std::string>() + "'");
  return index;
}

// The transition is built aside and appended only if no error was added meanwhile; otherwise a
// misspelt "from" would stay -1 and fire from any state.
void ReadTransition(const Json& j, AnimatorController& out, LoadContext& ctx) {
  size_t before = ctx.errorCount();
  if (!j.is_object() || !j.contains("to")) {
    ctx.Error("a transition is an object with a \"to\" state");
    return;
  }
  AnimatorTransition t;
  for (auto& [key, value] : j.items()) {
    FieldScope scope(ctx, key);
    if (key == "from") {
      t.from = StateIndex(value, out, ctx);
    } else if (key == "to") {
      t.to = StateIndex(value, out, ctx);
    } else if (key == "exitTime") {
      FieldCodec<float>::Read(value, t.exitTime, ctx);
      if (t.exitTime < 0) ctx.Error("an exit time is at least 0 (a fraction of the clip)");
    } else if (key == "when") {
      if (!value.is_object()) {
        ctx.Error("expected an object of parameter values, got " + JsonKind(value));
        continue;
      }
      for (auto& [param, wanted] : value.items()) {
        FieldScope p(ctx, param);
        int index = out.FindParameter(param);
        if (index < 0) ctx.Error("no parameter named '" + param + "'");
        bool v = true;
        FieldCodec<bool>::Read(wanted, v, ctx);
        t.conditions.push_back({index, v});
      }
    } else {
      ctx.Error("a transition has no key '" + key + "'");
    }
  }
  // An empty "when" object counts as none. A transition with exitTime 1 and no conditions passes,
  // because 1 is not negative as the default -1 is.
  if (t.conditions.empty() && t.exitTime < 0)
    ctx.Error("a transition needs a \"when\" or an \"exitTime\", or it fires every frame");
  if (ctx.errorCount() == before) out.transitions.push_back(std::move(t));
}
}  // namespace

// Counts errors from its own start, since ctx may already hold some from other data.
bool ReadAnimatorController(const Json& j, AnimatorController& out, LoadContext& ctx) {
  size_t before = ctx.errorCount();
  if (!j.is_object()) {
    ctx.Error("an animator controller is an object, got " + JsonKind(j));
    return false;
  }
  for (auto& [key, value] : j.items())
    if (key != "name" && key != "parameters" && key != "defaultState" && key != "states" && key != "transitions") {
      FieldScope scope(ctx, key);
      ctx.Error("an animator controller has no key '" + key + "'");
    }
  if (j.contains("name")) {
    FieldScope scope(ctx, "name");
    FieldCodec<std::string>::Read(j["name"], out.name, ctx);
  }
  if (j.contains("parameters")) {
    FieldScope scope(ctx, "parameters");
    if (!j["parameters"].is_object()) ctx.Error("expected an object of parameter names and start values");
    else
      for (auto& [name, value] : j["parameters"].items()) {
        FieldScope p(ctx, name);
        AnimatorParameter param{name, false};
        FieldCodec<bool>::Read(value, param.defaultValue, ctx);
        out.parameters.push_back(std::move(param));
      }
  }
  {
    FieldScope scope(ctx, "states");
    // With no states to look up, reading stops here instead of adding an error for each
    // transition.
    if (!j.contains("states") || !j["states"].is_array() || j["states"].empty()) {
      ctx.Error("an animator controller needs an array of at least one state");
      return false;
    }
    const Json& states = j["states"];
    for (size_t i = 0; i < states.size(); ++i) {
      FieldScope at(ctx, fmt::format("[{}]", i));
      ReadState(states[i], out, ctx);
    }
  }
  if (j.contains("defaultState")) {
    FieldScope scope(ctx, "defaultState");
    // A failed lookup gives -1, which is raised to 0 so that defaultState does not go negative;
    // the error still fails the load.
    out.defaultState = std::max(0, StateIndex(j["defaultState"], out, ctx));
  }
  if (j.contains("transitions")) {
    FieldScope scope(ctx, "transitions");
    const Json& list = j["transitions"];
    if (!list.is_array()) ctx.Error("expected an array of transitions, got " + JsonKind(list));
    else
      for (size_t i = 0; i < list.size(); ++i) {
        FieldScope at(ctx, fmt::format("[{}]", i));
        ReadTransition(list[i], out, ctx);
      }
  }
  return ctx.errorCount() == before;
}

void FieldCodec<std::shared_ptr<const AnimatorController>>::Read(const Json& j,
                                                                 std::shared_ptr<const AnimatorController>& out,
                                                                 LoadContext& ctx) {
  // Cleared first, so the early returns below leave null rather than the controller that was there
  // before.
  out = nullptr;
  if (j.is_null()) return;
  if (j.is_object()) {
    auto controller = std::make_shared<AnimatorController>();
    // The controller becomes const when handed over, and that happens only if it read without
    // errors.
    if (ReadAnimatorController(j, *controller, ctx)) out = std::move(controller);
    return;
  }
  if (!j.is_string()) {
    ctx.Error("expected an animator controller name, an inline one or null, got " + JsonKind(j));
    return;
  }
  std::string name = j.get<std::string>();
  if (!ctx.world) {
    ctx.Error("animator controller '" + name + "' cannot be looked up outside a World");
    return;
  }
  std::vector<LoadError> problems;
  out = AnimationLibrary::Of(*ctx.world).Controller(name, &problems);
  ReportAssetProblems(ctx, "animator controller", name, problems);
}

}  // namespace engine
