#pragma once
// One argument or result crossing the Android bridge stand-in: null, a string, an int, a bool or a
// Java object. Objects compare by identity.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

struct JavaObject;
class AndroidJavaObject;

enum class JavaKind { Null, String, Int, Bool, Object };

class JavaValue {
 public:
  JavaValue() = default;
  JavaValue(std::nullptr_t) {}
  JavaValue(const char* text) : value_(std::string(text)) {}
  JavaValue(std::string text) : value_(std::move(text)) {}
  JavaValue(std::string_view text) : value_(std::string(text)) {}
  JavaValue(int number) : value_(number) {}
  JavaValue(bool flag) : value_(flag) {}
  /// A null handle gives a null value.
  JavaValue(const AndroidJavaObject& object);
  explicit JavaValue(std::shared_ptr<JavaObject> object);

  JavaKind kind() const { return JavaKind(value_.index()); }
  bool isNull() const { return kind() == JavaKind::Null; }
  /// The string; empty for any other kind.
  std::string string() const;
  /// The int; 0 for any other kind.
  int integer() const;
  /// The bool; false for any other kind.
  bool boolean() const;
  /// The object; a null handle for any other kind.
  AndroidJavaObject object() const;
  const std::shared_ptr<JavaObject>& objectState() const;

  /// The value as text: strings as they are, numbers in decimal, true/false, objects by label, "null".
  std::string Text() const;
  /// As a call transcript shows it: like Text, with strings quoted and escaped.
  std::string Shown() const;

  bool operator==(const JavaValue&) const = default;

 private:
  std::variant<std::monostate, std::string, int, bool, std::shared_ptr<JavaObject>> value_;
};

/// The name of a kind as Java would write it ("String", "int", ...).
std::string_view JavaKindName(JavaKind kind);

}  // namespace engine
