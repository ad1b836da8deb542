#pragma once
// A handle to a Java object of the Android bridge stand-in, as game code knows it:
//
//   AndroidJavaObject intent("android.content.Intent");
//   intent.Call<AndroidJavaObject>("setAction", intentClass.GetStatic<std::string>("ACTION_SEND"));
//
// Copies share the object. A null handle, or one whose World has ended, does nothing but warn.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "device/JavaValue.h"

namespace engine {

class AndroidBridge;

/// Reads a bridge result (of owner.member) as R; a non-null result of another kind gives R's default
/// and a warning. R is JavaValue, std::string, int, bool or AndroidJavaObject.
template <class R>
R JavaResultAs(const JavaValue& value, std::string_view owner, std::string_view member);

class AndroidJavaObject {
 public:
  /// A null handle.
  AndroidJavaObject() = default;
  /// Creates an object of the named class on the current World's bridge, with constructor arguments.
  template <class... A>
  explicit AndroidJavaObject(std::string_view className, const A&... args)
      : object_(Create(nullptr, className, {JavaValue(args)...})) {}
  /// Creates an object of the named class on the given bridge.
  template <class... A>
  AndroidJavaObject(AndroidBridge& bridge, std::string_view className, const A&... args)
      : object_(Create(&bridge, className, {JavaValue(args)...})) {}
  /// Wraps the bridge's side of an object (null gives a null handle).
  explicit AndroidJavaObject(std::shared_ptr<JavaObject> object) : object_(std::move(object)) {}

  /// Calls an instance method; R is void, JavaValue, std::string, int, bool or AndroidJavaObject.
  template <class R = void, class... A>
  R Call(std::string_view method, const A&... args) const {
    JavaValue result = Invoke(method, {JavaValue(args)...});
    if constexpr (!std::is_void_v<R>) return As<R>(result, method);
  }

  bool isNull() const { return object_ == nullptr; }
  explicit operator bool() const { return object_ != nullptr; }
  /// The Java class name; empty for a null handle.
  std::string className() const;
  /// "android.content.Intent#3"; "null" for a null handle.
  std::string label() const;
  const std::shared_ptr<JavaObject>& state() const { return object_; }
  /// Same object.
  bool operator==(const AndroidJavaObject& other) const { return object_ == other.object_; }

 private:
  static std::shared_ptr<JavaObject> Create(AndroidBridge* bridge, std::string_view className,
                                            std::vector<JavaValue> args);
  JavaValue Invoke(std::string_view method, std::vector<JavaValue> args) const;
  template <class R>
  R As(const JavaValue& value, std::string_view member) const {
    return JavaResultAs<R>(value, className(), member);
  }

  std::shared_ptr<JavaObject> object_;
};

template <>
JavaValue JavaResultAs<JavaValue>(const JavaValue& value, std::string_view owner, std::string_view member);
template <>
std::string JavaResultAs<std::string>(const JavaValue& value, std::string_view owner, std::string_view member);
template <>
int JavaResultAs<int>(const JavaValue& value, std::string_view owner, std::string_view member);
template <>
bool JavaResultAs<bool>(const JavaValue& value, std::string_view owner, std::string_view member);
template <>
AndroidJavaObject JavaResultAs<AndroidJavaObject>(const JavaValue& value, std::string_view owner,
                                                  std::string_view member);

}  // namespace engine
