/*
 * Turns JSON scene data into typed values and bound method calls by looking types up in a
 * registry. Types must be registered before data that uses them is read, since lookups by name or
 * C++ type only search the stored entries. ReadFields passes each value to the reader its key
 * selects, and nested structs come back through ReadRegisteredStruct. Problems are reported to the
 * shared LoadContext under the current field scope, so one pass can collect several. Object links
 * go through the context's resolve callback, and BindCall pairs such a link with a method that
 * InvokeMethod can run.
 */
#include "scene/TypeRegistry.h"

#include <charconv>
#include <limits>

namespace engine {

// The first match in registration order wins, so a field added before Inherit hides a base field
// of the same name, while one added after it is itself hidden.
const FieldInfo* TypeInfo::FindField(std::string_view n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
  for (auto& m : methods)
    if (m.name == n) return &m;
  return nullptr;
}

// Created on first call, so registration code can use it whatever order static objects are
// initialised in.
TypeRegistry& TypeRegistry::Global() {
  static TypeRegistry registry;
  return registry;
}

TypeInfo& TypeRegistry::Add(std::string name, std::type_index type) {
  // Registering again replaces the old entry, so registration functions may run more than once. The old
  // entry stays alive: loaded click lists still point at its methods.
  if (auto it = byName_.find(name); it != byName_.end()) {
    // The type entry goes only if it still points at the replaced TypeInfo. If X was registered as
    // "A" and then as "B", X maps to the "B" entry, and replacing "A" with another type must leave
    // that alone.
    if (auto t = byType_.find(it->second->type); t != byType_.end() && t->second == it->second) byType_.erase(t);
    byName_.erase(it);
  }
  // Each entry has its own heap allocation, so the pointers in both maps and the reference held by
  // a TypeBuilder stay valid when types_ grows.
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->type = type;
  TypeInfo* raw = info.get();
  types_.push_back(std::move(info));
  byName_[raw->name] = raw;
  byType_[type] = raw;
  return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

void Validator::Error(std::string_view field, std::string message) {
  // Named below the field being read, so a struct's check reads "Levels[2].Start".
  FieldScope scope(ctx_, std::string(field));
  ctx_.Error(std::move(message));
}

void Validator::Warning(std::string_view field, std::string message) {
  FieldScope scope(ctx_, std::string(field));
  ctx_.Warning(std::move(message));
}

std::string JsonKind(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    case Json::value_t::number_float: return "a number";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    default: return "an unknown value";
  }
}

// self must be the address of an object of exactly the type info describes, because the readers
// cast it back from void*. Keys absent from the JSON leave their fields at the values they already
// had.
void ReadFields(const TypeInfo& info, void* self, const Json& fields, LoadContext& ctx) {
  if (!fields.is_object()) {
    ctx.Error("expected an object of fields, got " + JsonKind(fields));
    return;
  }
  for (auto& [key, value] : fields.items()) {
    FieldScope scope(ctx, key);
    const FieldInfo* f = info.FindField(key);
    if (!f) {
      ctx.Error(fmt::format("{} has no field '{}'", info.name, key));
      // Carries on after an unknown name, so the remaining fields are still read and their errors
      // reported in the same pass.
      continue;
    }
    f->read(self, value, ctx);
  }
}

void ReadRegisteredStruct(std::type_index type, void* out, const Json& j, LoadContext& ctx) {
  const TypeInfo* info = ctx.registry ? ctx.registry->Find(type) : nullptr;
  if (!info) {
    ctx.Error(std::string("value type not registered: ") + type.name());
    return;
  }
  // Comparing counts limits the test to this struct's own errors: with 3 errors before and still 3
  // after, the checks run despite the earlier ones.
  size_t before = ctx.errorCount();
  ReadFields(*info, out, j, ctx);
  // A struct's checks run once its own fields are read; they would only repeat errors already given.
  if (info->validators.empty() || ctx.errorCount() != before || !ctx.object) return;
  Validator v(ctx, *ctx.object);
  for (auto& check : info->validators) check(out, v);
}

std::string TypeName(std::type_index type, const LoadContext& ctx) {
  if (const TypeInfo* info = ctx.registry ? ctx.registry->Find(type) : nullptr) return info->name;
  return type.name();
}

std::string FloatRangeError(const Json& j, size_t bits) {
  return fmt::format("number {} is out of range for a {}-bit float", j.dump(), bits);
}

// out needs room for maxCount floats. On failure the elements before the bad one have already been
// written, so callers read into a local array and copy it only on success. count is set only on
// success.
bool ReadNumbers(const Json& j, float* out, size_t minCount, size_t maxCount, LoadContext& ctx, size_t* count) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
    if (minCount == maxCount)
      ctx.Error(fmt::format("expected an array of {} numbers, got {}", minCount, JsonKind(j)));
    else
      ctx.Error(fmt::format("expected an array of {} to {} numbers, got {}", minCount, maxCount, JsonKind(j)));
    return false;
  }
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) {
      ctx.Error(fmt::format("element {} is {}, not a number", i, JsonKind(j[i])));
      return false;
    }
    // Tested before the conversion, because narrowing a double that float cannot represent is
    // undefined behaviour.
    if (!FitsFloat<float>(j[i])) {
      ctx.Error(fmt::format("element {}: {}", i, FloatRangeError(j[i], 32)));
      return false;
    }
    out[i] = j[i].get<float>();
  }
  if (count) *count = j.size();
  return true;
}

void FieldCodec<Quaternion>::Read(const Json& j, Quaternion& out, LoadContext& ctx) {
  float v[4];
  size_t n = 0;
  if (!ReadNumbers(j, v, 3, 4, ctx, &n)) return;
  // Three numbers are Euler angles; four are a quaternion.
  if (n == 3) {
    out = math::Euler(v[0], v[1], v[2]);
  } else {
    // The data order is x, y, z, w but the constructor takes w first, so [0, 0, 0, 1] gives the
    // identity.
    Quaternion q(v[3], v[0], v[1], v[2]);
    // A length this close to zero gives no usable direction to normalise. Any other length is
    // accepted, so [0, 0, 0, 2] becomes the identity.
    if (glm::length(q) < 1e-6f) {
      ctx.Error("a zero quaternion is no rotation");
      return;
    }
    out = glm::normalize(q);
  }
}

void FieldCodec<Color>::Read(const Json& j, Color& out, LoadContext& ctx) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      unsigned bytes[4] = {0, 0, 0, 255};
      bool ok = true;
      // Reads one pair of hex digits per pass. "#ff8000" has 7 characters, so i runs from 0 to 2
      // and alpha keeps its preset 255; with 9 characters the fourth pair replaces it.
      for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        auto r = std::from_chars(s.data() + 1 + i * 2, s.data() + 3 + i * 2, bytes[i], 16);
        // from_chars succeeds after a single valid digit, so the end pointer must also be checked:
        // "fg" would otherwise read as 15.
        ok = ok && r.ec == std::errc() && r.ptr == s.data() + 3 + i * 2;
      }
      if (ok) {
        auto unit = [&](size_t k) { return static_cast<float>(bytes[k]) / 255.0f; };  // bytes are 0 to 255
        out = {unit(0), unit(1), unit(2), unit(3)};
        return;
      }
    }
    ctx.Error("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"");
    return;
  }
  // Alpha starts at 1 and stays there when the array has only three numbers.
  float v[4] = {0, 0, 0, 1};
  if (ReadNumbers(j, v, 3, 4, ctx)) out = {v[0], v[1], v[2], v[3]};
}

GameObject* ResolveReference(const Json& j, LoadContext& ctx, size_t* componentIndex) {
  if (!j.is_string()) {
    ctx.Error("expected an object path or null, got " + JsonKind(j));
    return nullptr;
  }
  std::string path = j.get<std::string>();
  *componentIndex = 0;
  // Splits off the component index at the last '#': "Gun#1" resolves "Gun" with index 1, and a
  // path without '#' keeps index 0. An empty, non-numeric or overflowing suffix is an error.
  if (size_t hash = path.rfind('#'); hash != std::string::npos) {
    size_t index = 0;
    auto r = std::from_chars(path.data() + hash + 1, path.data() + path.size(), index);
    if (r.ec != std::errc() || r.ptr != path.data() + path.size()) {
      ctx.Error("bad component index in reference '" + path + "'");
      return nullptr;
    }
    *componentIndex = index;
    path.resize(hash);
  }
  GameObject* go = ctx.resolve ? ctx.resolve(path) : nullptr;
  if (!go) ctx.Error("reference '" + path + "' resolves to nothing");
  return go;
}

void FieldCodec<Prefab>::Read(const Json& j, Prefab& out, LoadContext& ctx) {
  // Cleared first, so null and every failure below leave an empty Prefab instead of an earlier
  // value.
  out = Prefab();
  if (j.is_null()) return;
  if (!j.is_string()) {
    ctx.Error("expected a template name or null, got " + JsonKind(j));
    return;
  }
  std::string name = j.get<std::string>();
  // Preset so that the message still has a reason when there is no finder or it fills nothing in.
  LoadError why{"", "", "", "not found"};
  auto asset = ctx.findTemplate ? ctx.findTemplate(name, &why) : nullptr;
  if (!asset) {
    ctx.Error("template '" + name + "': " + why.Located() + (why.file.empty() ? "" : " (" + why.file + ")"));
    return;
  }
  // A copy source is checked with the data that names it: a broken one would only fail when copied.
  if (ctx.checkTemplate && !ctx.checkTemplate(*asset)) {
    ctx.Error("template '" + name + "' has errors (" + asset->file + ")");
    return;
  }
  out = Prefab(asset);
}

namespace {
bool FitsInt(const Json& v) {
  if (!v.is_number_integer()) return false;
  // Large unsigned values need their own test: 18446744073709551615 read as a signed 64-bit number
  // would become -1 and pass the range check below.
  if (v.is_number_unsigned()) return v.get<unsigned long long>() <= unsigned(std::numeric_limits<int>::max());
  long long x = v.get<long long>();
  return x >= std::numeric_limits<int>::min() && x <= std::numeric_limits<int>::max();
}
}  // namespace

// Only the return value tells whether binding worked: target may already be set when the argument
// is then refused. On success, dynamic means the call has no fixed argument and arg was left
// untouched.
const MethodInfo* BindCall(const Json& call, LoadContext& ctx, Component** target, MethodArg* arg, bool* dynamic,
                           ArgKind dynamicKind) {
  if (!call.is_object() || !call.contains("target") || !call.contains("method")) {
    ctx.Error("a call needs \"target\" and \"method\"");
    return nullptr;
  }
  for (auto& [key, value] : call.items())
    if (key != "target" && key != "method" && key != "arg" && key != "component") {
      ctx.Error("unknown key '" + key + "' in a call");
      return nullptr;
    }
  size_t index = 0;
  GameObject* go = ResolveReference(call["target"], ctx, &index);
  if (!go) return nullptr;
  if (!call["method"].is_string()) {
    ctx.Error("\"method\" must be a string");
    return nullptr;
  }
  std::string method = call["method"].get<std::string>();
  if (call.contains("component") && !call["component"].is_string()) {
    ctx.Error("\"component\" must be a type name");
    return nullptr;
  }
  std::string wanted = call.contains("component") ? call["component"].get<std::string>() : "";
  const MethodInfo* found = nullptr;
  // Takes the first component, in the object's order, whose registered type has the method. Naming
  // a "component" narrows this to one type when several share a method name.
  for (auto& c : go->components()) {
    const TypeInfo* info = ctx.registry ? ctx.registry->Of(*c) : nullptr;
    if (!info || (!wanted.empty() && info->name != wanted)) continue;
    if (const MethodInfo* m = info->FindMethod(method)) {
      found = m;
      *target = c.get();
      break;
    }
  }
  if (!found) {
    ctx.Error("no bindable method '" + method + "' on '" + call["target"].get<std::string>() + "'" +
              (wanted.empty() ? "" : " in a " + wanted));
    return nullptr;
  }
  *dynamic = false;
  const Json* a = call.contains("arg") ? &call["arg"] : nullptr;
  // A written "arg" always wins. Without one, a method taking a value binds only if dynamicKind is
  // the same kind: a Float method with dynamicKind Float becomes dynamic, but with Int it is an
  // error. Methods without parameters bind whatever dynamicKind is.
  switch (found->kind) {
    case ArgKind::None:
      if (a) {
        ctx.Error("method '" + method + "' takes no \"arg\"");
        return nullptr;
      }
      *arg = std::monostate{};
      break;
    case ArgKind::String:
      if (!a && dynamicKind == ArgKind::String) *dynamic = true;
      else if (a && a->is_string()) *arg = a->get<std::string>();
      else {
        ctx.Error("method '" + method + "' takes a string \"arg\"");
        return nullptr;
      }
      break;
    case ArgKind::Int:
      // A JSON float such as 1.0 is refused here, whereas the Float case accepts integers too.
      if (!a && dynamicKind == ArgKind::Int) *dynamic = true;
      else if (a && FitsInt(*a)) *arg = a->get<int>();
      else {
        ctx.Error("method '" + method + "' takes an integer \"arg\"");
        return nullptr;
      }
      break;
    case ArgKind::Float:
      if (!a && dynamicKind == ArgKind::Float) *dynamic = true;
      else if (a && a->is_number() && FitsFloat<float>(*a)) *arg = a->get<float>();
      else {
        ctx.Error("method '" + method + "' takes a number \"arg\"" +
                  (a && a->is_number() ? ": " + FloatRangeError(*a, 32) : ""));
        return nullptr;
      }
      break;
    case ArgKind::Bool:
      if (!a && dynamicKind == ArgKind::Bool) *dynamic = true;
      else if (a && a->is_boolean()) *arg = a->get<bool>();
      else {
        ctx.Error("method '" + method + "' takes a boolean \"arg\"");
        return nullptr;
      }
      break;
  }
  return found;
}

void InvokeMethod(const MethodInfo& method, Component& target, const MethodArg& arg) {
  // A method that needs a value is skipped while arg holds the variant's first alternative.
  // Otherwise arg must match method.kind, because the std::get in the registered wrapper throws on
  // another type.
  if (method.kind == ArgKind::None || arg.index() != 0) method.invoke(target, arg);
}

}  // namespace engine
