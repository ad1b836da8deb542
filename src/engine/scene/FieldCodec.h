#pragma once
// How one field value is read from scene data. Specialise FieldCodec<T> for a new kind of value;
// any other class type is read as a registered struct.
#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "core/GameObject.h"
#include "core/Math.h"
#include "core/ObjectRef.h"
#include "scene/LoadContext.h"
#include "scene/Prefab.h"

namespace engine {

using Json = nlohmann::json;

/// Reads a struct registered with TypeRegistry::RegisterStruct.
void ReadRegisteredStruct(std::type_index type, void* out, const Json& j, LoadContext& ctx);
/// Name of a json value's kind for error messages.
std::string JsonKind(const Json& j);
/// A type's registered name for error messages (the compiler's name when unregistered).
std::string TypeName(std::type_index type, const LoadContext& ctx);

/// Names of an enumeration's values; specialise with `static constexpr std::pair<const char*, E> values[]`.
template <class E>
struct EnumNames;

template <class T, class Enable = void>
struct FieldCodec {
  static void Read(const Json& j, T& out, LoadContext& ctx) { ReadRegisteredStruct(typeid(T), &out, j, ctx); }
};

template <>
struct FieldCodec<bool> {
  static void Read(const Json& j, bool& out, LoadContext& ctx) {
    if (j.is_boolean()) out = j.get<bool>();
    else ctx.Error("expected true or false, got " + JsonKind(j));
  }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(const Json& j, T& out, LoadContext& ctx) {
    using Limits = std::numeric_limits<T>;
    // Json keeps most non-negative integers unsigned; compare in the value's own signedness so that
    // neither a large unsigned value nor a 64-bit unsigned field's range wraps.
    if (j.is_number_integer()) {
      bool negative = !j.is_number_unsigned() && j.get<long long>() < 0;
      bool fits = negative ? Limits::is_signed && j.get<long long>() >= (long long)Limits::min()
                           : j.get<unsigned long long>() <= (unsigned long long)Limits::max();
      if (!fits) {
        ctx.Error(fmt::format("integer {} out of range {} to {}", j.dump(), +Limits::min(), +Limits::max()));
        return;
      }
      out = negative ? T(j.get<long long>()) : T(j.get<unsigned long long>());
    } else {
      ctx.Error("expected an integer, got " + JsonKind(j));
    }
  }
};

/// Whether a json number fits T: a double beyond float's range would turn into infinity.
template <class T>
bool FitsFloat(const Json& j) {
  return !j.is_number_float() || std::fabs(j.get<double>()) <= double(std::numeric_limits<T>::max());
}
/// The error for a number FitsFloat refuses.
std::string FloatRangeError(const Json& j, size_t bits);

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Read(const Json& j, T& out, LoadContext& ctx) {
    if (!j.is_number()) ctx.Error("expected a number, got " + JsonKind(j));
    else if (!FitsFloat<T>(j)) ctx.Error(FloatRangeError(j, sizeof(T) * 8));
    else out = j.get<T>();
  }
};

template <>
struct FieldCodec<std::string> {
  static void Read(const Json& j, std::string& out, LoadContext& ctx) {
    if (j.is_string()) out = j.get<std::string>();
    else ctx.Error("expected a string, got " + JsonKind(j));
  }
};

/// Reads n numbers from an array into out; false (with an error) otherwise.
bool ReadNumbers(const Json& j, float* out, size_t minCount, size_t maxCount, LoadContext& ctx, size_t* count = nullptr);

template <>
struct FieldCodec<Vector2> {
  static void Read(const Json& j, Vector2& out, LoadContext& ctx) {
    float v[2];
    if (ReadNumbers(j, v, 2, 2, ctx)) out = {v[0], v[1]};
  }
};

template <>
struct FieldCodec<Vector3> {
  static void Read(const Json& j, Vector3& out, LoadContext& ctx) {
    float v[3];
    if (ReadNumbers(j, v, 3, 3, ctx)) out = {v[0], v[1], v[2]};
  }
};

/// Three numbers are Euler degrees; four are a quaternion x, y, z, w.
template <>
struct FieldCodec<Quaternion> {
  static void Read(const Json& j, Quaternion& out, LoadContext& ctx);
};

/// Three or four numbers, 0 to 1 (alpha 1 when absent), or "#rrggbb[aa]".
template <>
struct FieldCodec<Color> {
  static void Read(const Json& j, Color& out, LoadContext& ctx);
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Read(const Json& j, E& out, LoadContext& ctx) {
    for (auto& [name, value] : EnumNames<E>::values) {
      if ((j.is_string() && j.get<std::string>() == name) ||
          (j.is_number_integer() && j.get<long long>() == (long long)value)) {
        out = value;
        return;
      }
    }
    ctx.Error("unknown value " + j.dump() + " for this enumeration");
  }
};

/// Resolves "path" (or "path#N" for the N-th component of the type there) to an object.
GameObject* ResolveReference(const Json& j, LoadContext& ctx, size_t* componentIndex);

template <class T>
struct FieldCodec<ObjectRef<T>> {
  static void Read(const Json& j, ObjectRef<T>& out, LoadContext& ctx) {
    out = nullptr;
    if (j.is_null()) return;
    size_t index = 0;
    GameObject* go = ResolveReference(j, ctx, &index);
    if (!go) return;
    if constexpr (std::is_same_v<T, GameObject>) {
      if (index != 0) {
        ctx.Error("'" + j.get<std::string>() + "': a component index means nothing for an object reference");
        return;
      }
      out = go;
    } else {
      auto list = go->GetComponents<T>();
      if (index >= list.size()) {
        ctx.Error(fmt::format("object '{}' has no {} component #{}", go->name(), TypeName(typeid(T), ctx), index));
        return;
      }
      out = list[index];
    }
  }
};

template <>
struct FieldCodec<Prefab> {
  static void Read(const Json& j, Prefab& out, LoadContext& ctx);
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(const Json& j, std::vector<T>& out, LoadContext& ctx) {
    if (!j.is_array()) {
      ctx.Error("expected an array, got " + JsonKind(j));
      return;
    }
    std::vector<T> values(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      FieldScope scope(ctx, fmt::format("[{}]", i));
      T value{};
      FieldCodec<T>::Read(j[i], value, ctx);
      values[i] = std::move(value);
    }
    out = std::move(values);
  }
};

}  // namespace engine
