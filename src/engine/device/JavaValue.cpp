/*
 * Converts a bridge value to plain C++ types, handles and text. The variant's index doubles as the
 * kind, so JavaKind and the variant's alternatives must keep the same order. The typed getters
 * probe with get_if and fall back to a default, while Text switches on the kind first, so its
 * std::get calls match what is held.
 */
#include "device/JavaValue.h"

#include <fmt/format.h>

#include "device/AndroidJavaObject.h"
#include "device/JavaObject.h"

namespace engine {

JavaValue::JavaValue(const AndroidJavaObject& object) : JavaValue(object.state()) {}

JavaValue::JavaValue(std::shared_ptr<JavaObject> object) {
  // A null pointer leaves the value Null instead of Object, which is what lets Text call Label
  // without a check.
  if (object) value_ = std::move(object);
}

std::string JavaValue::string() const {
  const std::string* s = std::get_if<std::string>(&value_);
  return s ? *s : std::string();
}

int JavaValue::integer() const {
  const int* i = std::get_if<int>(&value_);
  return i ? *i : 0;
}

bool JavaValue::boolean() const {
  const bool* b = std::get_if<bool>(&value_);
  return b ? *b : false;
}

const std::shared_ptr<JavaObject>& JavaValue::objectState() const {
  // The result is a reference, so other kinds need a null pointer that outlives the call.
  static const std::shared_ptr<JavaObject> none;
  const auto* o = std::get_if<std::shared_ptr<JavaObject>>(&value_);
  return o ? *o : none;
}

AndroidJavaObject JavaValue::object() const { return AndroidJavaObject(objectState()); }

std::string JavaValue::Text() const {
  switch (kind()) {
    case JavaKind::Null: return "null";
    case JavaKind::String: return std::get<std::string>(value_);
    case JavaKind::Int: return std::to_string(std::get<int>(value_));
    case JavaKind::Bool: return std::get<bool>(value_) ? "true" : "false";
    case JavaKind::Object: return objectState()->Label();
  }
  return {};
}

std::string JavaValue::Shown() const {
  return kind() == JavaKind::String ? fmt::format("{:?}", std::get<std::string>(value_)) : Text();
}

std::string_view JavaKindName(JavaKind kind) {
  switch (kind) {
    case JavaKind::Null: return "null";
    case JavaKind::String: return "String";
    case JavaKind::Int: return "int";
    case JavaKind::Bool: return "boolean";
    case JavaKind::Object: return "Object";
  }
  return {};
}

}  // namespace engine
